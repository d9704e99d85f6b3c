// Neighbour queries through the battle grid against a scan of every combatant.
// 1,000 combatants walk over the largest map (3200 x 2400) in the world's 8 x 5 grid; every frame each
// of them asks for its neighbours within the steering radius. Prints the frame time, the heap
// allocations per frame after warm-up and the grid's speed-up over the plain scan.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "BenchSupport.h"
#include "entity/CellSpacePartition.h"
#include "entity/Geometry2D.h"
#include "entity/RandomNumbers.h"

namespace {

}  // namespace

namespace {

constexpr float mapWidth = 3200;
constexpr float mapHeight = 2400;
constexpr int combatantCount = 1000;
constexpr float queryRadius = 150;
constexpr float bodyRadius = 20;
constexpr float frameTime = 1.0f / 60;
constexpr int warmUpFrames = 120;
constexpr int measuredFrames = 600;

struct Combatant {
    Vec2 position;
    Vec2 velocity;
    Vec2 getPosition() const { return position; }
};

using Grid = CellSpacePartition<Combatant*>;
using Stopwatch = std::chrono::steady_clock;

double secondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

// Walks every combatant one frame, turning back at the map's edges, and keeps the grid up to date.
void moveCombatants(std::vector<Combatant>& combatants, Grid& grid) {
    for (Combatant& combatant : combatants) {
        const Vec2 oldPosition = combatant.position;
        Vec2 next = combatant.position + combatant.velocity * frameTime;
        CheckBoundary(next, bodyRadius, mapWidth, mapHeight);
        if (next.x != combatant.position.x + combatant.velocity.x * frameTime) {
            combatant.velocity.x = -combatant.velocity.x;
        }
        if (next.y != combatant.position.y + combatant.velocity.y * frameTime) {
            combatant.velocity.y = -combatant.velocity.y;
        }
        combatant.position = next;
        grid.UpdateEntity(&combatant, oldPosition);
    }
}

// One query per combatant; returns how many neighbours were found in all.
std::size_t queryGrid(std::vector<Combatant>& combatants, Grid& grid, std::vector<std::size_t>& counts) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < combatants.size(); ++i) {
        grid.CalculateNeighbors(combatants[i].position, queryRadius);
        std::size_t found = 0;
        for (Combatant* neighbor : grid.getNeighbors()) {
            found += neighbor != nullptr;
        }
        counts[i] = found;
        total += found;
    }
    return total;
}

// The same queries by testing every combatant, written into a terminated array like the grid's.
std::size_t queryBruteForce(std::vector<Combatant>& combatants, std::vector<Combatant*>& result,
                            std::vector<std::size_t>& counts) {
    const float radiusSq = queryRadius * queryRadius;
    std::size_t total = 0;
    for (std::size_t i = 0; i < combatants.size(); ++i) {
        const Vec2 target = combatants[i].position;
        std::size_t found = 0;
        // The same branch-free append as the grid, so the comparison is about the search alone.
        for (Combatant& candidate : combatants) {
            result[found] = &candidate;
            found += Vec2DDistanceSq(candidate.position, target) < radiusSq;
        }
        if (found < result.size()) {
            result[found] = nullptr;
        }
        counts[i] = found;
        total += found;
    }
    return total;
}

}  // namespace

int main() {
    srand48(20261223);
    std::vector<Combatant> combatants(combatantCount);
    for (Combatant& combatant : combatants) {
        combatant.position = {static_cast<float>(bodyRadius + RandFloat() * (mapWidth - 2 * bodyRadius)),
                              static_cast<float>(bodyRadius + RandFloat() * (mapHeight - 2 * bodyRadius))};
        combatant.velocity = {static_cast<float>(RandomClamped() * 120), static_cast<float>(RandomClamped() * 120)};
    }
    Grid grid(mapWidth, mapHeight, 8, 5, combatantCount);
    for (Combatant& combatant : combatants) {
        grid.AddEntity(&combatant);
    }
    std::vector<Combatant*> bruteResult(combatantCount, nullptr);
    std::vector<std::size_t> gridCounts(combatantCount), bruteCounts(combatantCount);

    for (int frame = 0; frame < warmUpFrames; ++frame) {
        moveCombatants(combatants, grid);
        queryGrid(combatants, grid, gridCounts);
    }

    double gridSeconds = 0;
    double bruteSeconds = 0;
    std::size_t gridAllocations = 0;
    std::size_t neighborsFound = 0;
    for (int frame = 0; frame < measuredFrames; ++frame) {
        const std::size_t allocationsBefore = bench::allocationCount.load();
        const Stopwatch::time_point gridStart = Stopwatch::now();
        moveCombatants(combatants, grid);
        neighborsFound += queryGrid(combatants, grid, gridCounts);
        gridSeconds += secondsSince(gridStart);
        gridAllocations += bench::allocationCount.load() - allocationsBefore;

        const Stopwatch::time_point bruteStart = Stopwatch::now();
        queryBruteForce(combatants, bruteResult, bruteCounts);
        bruteSeconds += secondsSince(bruteStart);

        if (gridCounts != bruteCounts) {
            std::fprintf(stderr, "grid_bench: the grid and the scan disagree in frame %d\n", frame);
            return 1;
        }
    }

    const double frameMs = gridSeconds / measuredFrames * 1000.0;
    std::printf("combatants %d, map %.0f x %.0f, grid 8 x 5, %d queries of radius %.0f per frame, %d frames\n",
                combatantCount, mapWidth, mapHeight, combatantCount, queryRadius, measuredFrames);
    std::printf("neighbours per query %.1f\n", static_cast<double>(neighborsFound) / measuredFrames / combatantCount);
    std::printf("brute-force frame %.3f ms\n", bruteSeconds / measuredFrames * 1000.0);
    std::printf("FIGURE grid_frame_ms %.3f\n", frameMs);
    std::printf("FIGURE allocs_per_frame %g\n", static_cast<double>(gridAllocations) / measuredFrames);
    std::printf("FIGURE speedup_vs_bruteforce %.2f\n", bruteSeconds / gridSeconds);
    return 0;
}
