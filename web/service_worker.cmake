# Writes the service worker for the site folder SITE from TEMPLATE, its
# cache named by a hash of the build's files: a new build is a new cache.
#   cmake -DSITE=DIR -DTEMPLATE=FILE -P service_worker.cmake
set(files index.html hulldemo.js hulldemo.wasm manifest.webmanifest icon.svg)
set(hashes "")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes "${h}")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING "${build}" 0 16 BUILD_HASH)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
