#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/Geometry.h"
#include "entity/Cell.h"
#include "entity/Geometry2D.h"
#include "entity/InvertedAABBox2D.h"

// Uniform grid over the battle map for neighbour queries. Entity is a pointer type whose pointee has
// getPosition() returning its map position (Vec2); the grid never owns its members.
//
// Cells are laid out row by row (index = column + numCellsX * row). Each cell starts with room for a
// crowd of its own and the neighbour array with room for maxEntities; both grow only at a new peak of
// members, so a battle's steady frames allocate nothing, and the neighbour array always has room for
// every member: a query never drops a contact however large the crowd.
template <class Entity>
class CellSpacePartition {
    static_assert(std::is_pointer_v<Entity>, "the grid holds entity pointers");

public:
    // The result of the last query, in cell order and then member order within a cell. It ends at the
    // first null entry or at the end of the array. A later query overwrites it, so a caller that may
    // trigger another query while walking the result should copy it first.
    class NeighborRange {
    public:
        struct End {};
        class Iterator {
        public:
            Iterator(const Entity* at, const Entity* last) : at(at), last(last) {}
            Entity operator*() const { return *at; }
            Iterator& operator++() {
                ++at;
                return *this;
            }
            bool operator==(End) const { return at == last || *at == nullptr; }

        private:
            const Entity* at;
            const Entity* last;
        };

        NeighborRange(const Entity* first, const Entity* last) : first(first), last(last) {}
        Iterator begin() const { return Iterator(first, last); }
        End end() const { return {}; }

    private:
        const Entity* first;
        const Entity* last;
    };

    // Room each cell starts with.
    static constexpr std::size_t kCellRoom = 64;

    // Cell counts below 1 are taken as 1 and a negative capacity as 0.
    CellSpacePartition(float spaceWidth, float spaceHeight, int numCellsX, int numCellsY, int maxEntities)
        : spaceWidth(spaceWidth),
          spaceHeight(spaceHeight),
          numCellsX(std::max(numCellsX, 1)),
          numCellsY(std::max(numCellsY, 1)),
          cellSizeX(spaceWidth / this->numCellsX),
          cellSizeY(spaceHeight / this->numCellsY),
          neighbors(static_cast<std::size_t>(std::max(maxEntities, 0)), nullptr) {
        cells.reserve(static_cast<std::size_t>(this->numCellsX * this->numCellsY));
        for (int row = 0; row < this->numCellsY; ++row) {
            for (int column = 0; column < this->numCellsX; ++column) {
                const Vec2 low(column * cellSizeX, row * cellSizeY);
                const Vec2 high((column + 1) * cellSizeX, (row + 1) * cellSizeY);
                cells.emplace_back(InvertedAABBox2D(low, high));
                cells.back().members.reserve(std::min(neighbors.size(), kCellRoom));
            }
        }
    }

    // Points beyond an edge of the map (negative, past the far edge, not a number) fall into the nearest
    // edge cell of that axis.
    int PositionToIndex(const Vec2& position) const {
        const int column = clampedCell(numCellsX * position.x / spaceWidth, numCellsX);
        const int row = clampedCell(numCellsY * position.y / spaceHeight, numCellsY);
        return column + numCellsX * row;
    }

    void AddEntity(Entity entity) {
        cellAt(positionOf(entity)).members.push_back(entity);
        ++memberCount;
        if constexpr (requires { entity->getBoundingRadius(); }) {
            largestRadius = std::max(largestRadius, static_cast<float>(entity->getBoundingRadius()));
        }
        // One more than the members, for the terminator.
        if (neighbors.size() <= memberCount) {
            neighbors.resize(memberCount + 1, nullptr);
        }
    }

    // Removes every occurrence from the cell of the entity's current position.
    void removeEntity(Entity entity) { memberCount -= std::erase(cellAt(positionOf(entity)).members, entity); }

    // Call after the entity moved from oldPosition; it changes cell only when it crossed a border.
    void UpdateEntity(Entity entity, const Vec2& oldPosition) {
        const int oldIndex = PositionToIndex(oldPosition);
        const int newIndex = PositionToIndex(positionOf(entity));
        if (oldIndex == newIndex) {
            return;
        }
        std::erase(cells[oldIndex].members, entity);
        cells[newIndex].members.push_back(entity);
    }

    // Fills the neighbour array with every member closer than radius to target (the asking entity
    // included), then ends it with a null entry.
    void CalculateNeighbors(const Vec2& target, float radius) {
        const InvertedAABBox2D queryBox(target - Vec2(radius, radius), target + Vec2(radius, radius));
        const float radiusSq = radius * radius;
        // Only cells in the query's column and row span (one cell wider each way, so rounding cannot
        // hide a touching cell) can overlap; the box test then decides exactly, in array order.
        const int firstColumn = clampedCell(queryBox.getTopLeft().x / cellSizeX - 1.0f, numCellsX);
        const int lastColumn = clampedCell(queryBox.getBottomRight().x / cellSizeX + 1.0f, numCellsX);
        const int firstRow = clampedCell(queryBox.getTopLeft().y / cellSizeY - 1.0f, numCellsY);
        const int lastRow = clampedCell(queryBox.getBottomRight().y / cellSizeY + 1.0f, numCellsY);
        std::size_t count = 0;
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const Cell<Entity>& cell = cells[column + numCellsX * row];
                if (!cell.box.isOverlappedWith(queryBox)) {
                    continue;
                }
                for (Entity member : cell.members) {
                    if (count == neighbors.size()) {
                        return;
                    }
                    // Written always, kept only when in range: a miss is overwritten by the next entry
                    // or the terminator, and the loop has no hard-to-predict branch.
                    neighbors[count] = member;
                    count += Vec2DDistanceSq(positionOf(member), target) < radiusSq;
                }
            }
        }
        if (count < neighbors.size()) {
            neighbors[count] = nullptr;
        }
    }

    // Calls visit(member) for every member of the cells that the box from low to high touches, in cell
    // order and then member order, without looking at where in its cell a member stands: visit makes
    // the exact test. The cells are picked with the same arithmetic that files a member, so no member
    // standing inside the box is left out. The neighbour array is left alone; visit must not add,
    // remove or move members.
    template <class Visit>
    void forEachMemberNear(const Vec2& low, const Vec2& high, Visit&& visit) const {
        const int firstColumn = clampedCell(numCellsX * low.x / spaceWidth, numCellsX);
        const int lastColumn = clampedCell(numCellsX * high.x / spaceWidth, numCellsX);
        const int firstRow = clampedCell(numCellsY * low.y / spaceHeight, numCellsY);
        const int lastRow = clampedCell(numCellsY * high.y / spaceHeight, numCellsY);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                for (Entity member : cells[column + numCellsX * row].members) {
                    visit(member);
                }
            }
        }
    }

    // The largest bounding radius of any member ever added (0 for entities without one): how far
    // beyond its own position a member can be touched.
    float getLargestRadius() const { return largestRadius; }

    NeighborRange getNeighbors() const {
        return NeighborRange(neighbors.data(), neighbors.data() + neighbors.size());
    }

private:
    static Vec2 positionOf(Entity entity) { return entity->getPosition(); }

    // Truncates towards zero like the cell arithmetic it mirrors; NaN fails both tests and lands in 0.
    static int clampedCell(float scaled, int count) {
        if (scaled >= static_cast<float>(count)) {
            return count - 1;
        }
        return scaled > 0.0f ? static_cast<int>(scaled) : 0;
    }

    Cell<Entity>& cellAt(const Vec2& position) { return cells[PositionToIndex(position)]; }

    std::vector<Cell<Entity>> cells;
    float spaceWidth;
    float spaceHeight;
    int numCellsX;
    int numCellsY;
    float cellSizeX;
    float cellSizeY;
    std::vector<Entity> neighbors;
    std::size_t memberCount = 0;
    float largestRadius = 0;
};
