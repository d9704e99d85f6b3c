#pragma once

#include <vector>

#include "entity/InvertedAABBox2D.h"

// One cell of the spatial grid: the entities whose position lies in its box (not owned).
// A vector rather than a list so that moving between cells reuses capacity instead of allocating.
template <class Entity>
struct Cell {
    std::vector<Entity> members;
    InvertedAABBox2D box;

    explicit Cell(const InvertedAABBox2D& box) : box(box) {}
};
