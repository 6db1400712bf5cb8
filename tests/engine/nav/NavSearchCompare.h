#pragma once
// Runs NavSearch and Detour's own dtNavMeshQuery::findPath on the same mesh between random
// points of it and expects the same polygons and the same status from both, and the same
// corners through them as findStraightPath and a path corridor give.
#include "engine/nav/NavSearch.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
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
    int cornersCut = 0; // straight paths through a cut path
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

struct Corners {
    dtStatus status = 0;
    int count = 0;
    std::vector<float> points;
    std::vector<unsigned char> flags;
    std::vector<dtPolyRef> refs;
    explicit Corners(int maxCount)
        : points(std::size_t(maxCount) * 3), flags(std::size_t(maxCount)), refs(std::size_t(maxCount)) {}
    bool operator==(const Corners& o) const {
        return status == o.status && count == o.count &&
               std::equal(points.begin(), points.begin() + count * 3, o.points.begin()) &&
               std::equal(flags.begin(), flags.begin() + count, o.flags.begin()) &&
               std::equal(refs.begin(), refs.begin() + count, o.refs.begin());
    }
};

// The straight path through the polygons, and a corridor's corners along them, alike.
inline bool sameCorners(engine::NavSearch& ours, const dtNavMeshQuery& detour, const float* start,
                        const float* end, const std::vector<dtPolyRef>& path, int maxCount) {
    Corners want(maxCount), got(maxCount);
    const int n = int(path.size());
    want.status = detour.findStraightPath(start, end, path.data(), n, want.points.data(), want.flags.data(),
                                          want.refs.data(), &want.count, maxCount);
    got.status = ours.straightPath(start, end, path.data(), n, got.points.data(), got.flags.data(),
                                   got.refs.data(), &got.count, maxCount);
    if (!(want == got)) return false;
    dtPathCorridor corridor;
    corridor.init(n + 1);
    corridor.reset(path[0], start);
    corridor.setCorridor(end, path.data(), n);
    want.status = got.status = 0;
    want.count = corridor.findCorners(want.points.data(), want.flags.data(), want.refs.data(), maxCount,
                                      const_cast<dtNavMeshQuery*>(&detour), nullptr);
    got.count = ours.corners(corridor, got.points.data(), got.flags.data(), got.refs.data(), maxCount);
    return want == got;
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
        std::vector<dtPolyRef> found(want.begin(), want.begin() + wantCount);
        // Cut in the middle by a polygon not linked there, and by one no longer in the mesh (a
        // salt bit changed), as a corridor kept over a rebuilt tile may be.
        std::vector<dtPolyRef> cut = found, stale = found;
        if (cut.size() > 2) {
            cut[cut.size() / 2] = found.back();
            stale[cut.size() / 2] ^= 0x80000000u;
        }
        tally.cornersCut += cut.size() > 2;
        for (const auto& [polys, maxCount] : {std::pair{found, 256}, {found, 3}, {cut, 256}, {stale, 256}}) {
            if (!polys.empty() && !sameCorners(ours, detour, start, end, polys, maxCount)) {
                ADD_FAILURE() << "pair " << i << ": other corners through " << polys.size()
                              << " polygons, at most " << maxCount;
                return tally;
            }
        }
        tally.complete += wantStatus == DT_SUCCESS;
        tally.partial += (wantStatus & DT_PARTIAL_RESULT) != 0;
        tally.outOfNodes += (wantStatus & DT_OUT_OF_NODES) != 0;
        tally.tooLong += (wantStatus & DT_BUFFER_TOO_SMALL) != 0;
    }
    return tally;
}

} // namespace navtest
