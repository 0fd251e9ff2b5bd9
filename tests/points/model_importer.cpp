/*
 * Parses a mesh held in memory with assimp and copies its vertices out as one flat list; a failed
 * parse gives the importer's message and no points.
 */
#include "points/model_importer.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

ImportedPoints import_points(std::string_view bytes, const char* hint) {
    ImportedPoints out;
    Assimp::Importer importer;
    // The importer owns the scene, so the points are copied out before it goes.
    const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, hint);
    if (scene == nullptr) {
        out.error = importer.GetErrorString();
        return out;
    }
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned i = 0; i < mesh->mNumVertices; ++i) {
            const aiVector3D& p = mesh->mVertices[i];
            out.values.push_back({p.x, p.y, p.z});
        }
    }
    return out;
}
