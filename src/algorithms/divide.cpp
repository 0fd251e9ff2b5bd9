#include "algorithms/facets.h"
std::vector<std::array<int, 3>> DivideAndConquer(Work& work) { return GiftWrap(work); }
