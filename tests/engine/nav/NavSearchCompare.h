#pragma once
// Runs NavSearch and Detour's own dtNavMeshQuery::findPath on the same mesh between random
// points of it and expects the same polygons and the same status from both.
#include "engine/nav/NavSearch.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace navtest {

// What the searches gave, so that a test can see its cases were reached.
struct SearchTally {
    int complete = 0;
    int partial = 0;
    int outOfNodes = 0;
    int tooLong = 0;
};

// Detour's query over a mesh with a node budget of its own.
struct DetourQuery {
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    DetourQuery(const dtNavMesh& mesh, int maxNodes) {
        EXPECT_TRUE(dtStatusSucceed(query->init(&mesh, maxNodes)));
    }
    ~DetourQuery() { dtFreeNavMeshQuery(query); }
    DetourQuery(const DetourQuery&) = delete;
    DetourQuery& operator=(const DetourQuery&) = delete;
};

inline std::mt19937& pointRandom() {
    static std::mt19937 random;
    return random;
}

// A point of a random polygon, inside it or at one of its corners. Corners lie on the
// mesh's cells, so searches between them meet equal costs, which Detour's open list and
// comparisons settle in their own way.
inline bool randomPoint(const dtNavMeshQuery& detour, const dtQueryFilter& filter, float (*frand)(),
                        bool corner, dtPolyRef& ref, float* point) {
    if (dtStatusFailed(detour.findRandomPoint(&filter, frand, &ref, point))) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    detour.getAttachedNavMesh()->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    int vertex = std::min(int(frand() * float(poly->vertCount)), poly->vertCount - 1);
    if (corner) std::copy_n(&tile->verts[poly->verts[vertex] * 3], 3, point);
    return true;
}

// Half the pairs are between corners. Stops at the first pair that differs.
inline SearchTally expectSameSearches(engine::NavSearch& ours, const dtNavMeshQuery& detour,
                                      const dtQueryFilter& filter, int pairs, int maxPath, unsigned seed) {
    pointRandom().seed(seed);
    auto frand = [] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(pointRandom()); };
    SearchTally tally;
    std::vector<dtPolyRef> want(static_cast<std::size_t>(maxPath)), got = want;
    for (int i = 0; i < pairs; ++i) {
        dtPolyRef from = 0, to = 0;
        float start[3], end[3];
        if (!randomPoint(detour, filter, frand, i % 2 == 1, from, start) ||
            !randomPoint(detour, filter, frand, i % 2 == 1, to, end)) {
            ADD_FAILURE() << "no random point on the mesh";
            return tally;
        }
        int wantCount = 0, gotCount = 0;
        dtStatus wantStatus =
            detour.findPath(from, to, start, end, &filter, want.data(), &wantCount, maxPath);
        dtStatus gotStatus = ours.findPath(from, to, start, end, filter, got.data(), &gotCount, maxPath);
        if (gotStatus != wantStatus || gotCount != wantCount ||
            !std::equal(want.begin(), want.begin() + wantCount, got.begin())) {
            ADD_FAILURE() << "pair " << i << " from " << from << " to " << to << ": status " << std::hex
                          << gotStatus << " against " << wantStatus << std::dec << ", " << gotCount
                          << " polygons against " << wantCount;
            return tally;
        }
        tally.complete += wantStatus == DT_SUCCESS;
        tally.partial += (wantStatus & DT_PARTIAL_RESULT) != 0;
        tally.outOfNodes += (wantStatus & DT_OUT_OF_NODES) != 0;
        tally.tooLong += (wantStatus & DT_BUFFER_TOO_SMALL) != 0;
    }
    return tally;
}

} // namespace navtest
