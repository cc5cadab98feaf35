// xplane_airways.cpp - ChainAirways of xplane_airways.h.
//
// Per name: the segments become edges (a repeated segment merged into the first), the points
// nodes with their edges in file order, numbered through small hash tables (no sorting); then
// walks, each from a node with one unused edge left (an end: first pass over the nodes in the
// order first met, then a second pass for ends that branches left), and last from any node
// with edges left (rings). A walk takes the node's first unused edge until there is none.
#include "zelk/xplane_airways.h"

#include <algorithm>

#include "zelk/database_records.h"

namespace zelk {

namespace {

struct Edge {
    uint32_t u, v;           // local node numbers, in the orientation first listed
    bool forward, backward;  // may be flown u -> v, v -> u
};

// Numbers for the keys of one name (its point pairs, its points), in the order first asked
// for: a small open-addressing table, made anew for each name.
class Numbering {
  public:
    void Reset(size_t keys)
    {
        size_t size = 16;
        while (size < keys * 2) size <<= 1;
        keys_.assign(size, Empty);
        numbers_.resize(size);
        count_ = 0;
    }
    // The number of `key`; *added when it is new (it then gets the next number).
    uint32_t Of(uint64_t key, bool *added)
    {
        size_t mask = keys_.size() - 1;
        size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;
        while (keys_[at] != Empty && keys_[at] != key) at = (at + 1) & mask;
        *added = keys_[at] == Empty;
        if (*added) {
            keys_[at] = key;
            numbers_[at] = count_++;
        }
        return numbers_[at];
    }

  private:
    static constexpr uint64_t Empty = ~uint64_t(0);  // no pair or point has this key
    std::vector<uint64_t> keys_;
    std::vector<uint32_t> numbers_;
    uint32_t count_ = 0;
};

// The working tables of ChainName, kept from one name to the next so that a file of thousands
// of names does not allocate them thousands of times.
struct Scratch {
    Numbering pairs, points;
    std::vector<Edge> edges;
    std::vector<uint32_t> nodePoint, nodeStart, adjacency, fill, cursor, unused;
    std::vector<bool> used;
};

// One name's segments [first, last) of `segments` (in file order) chained into `out`.
void ChainName(const std::vector<AirwaySegment> &segments, size_t first, size_t last, Scratch &scratch,
               std::vector<AirwayPiece> *out)
{
    // Edges in file order of their first listing, a repeated point pair merged into it.
    std::vector<Edge> &edges = scratch.edges;
    edges.clear();
    scratch.pairs.Reset(last - first);
    for (size_t s = first; s < last; s++) {
        const AirwaySegment &g = segments[s];
        if (g.from == g.to) continue;  // a point joined to itself is no leg
        uint32_t a = std::min(g.from, g.to), b = std::max(g.from, g.to);
        bool added;
        uint32_t e = scratch.pairs.Of((static_cast<uint64_t>(a) << 32) | b, &added);
        if (added) edges.push_back({g.from, g.to, false, false});
        Edge &edge = edges[e];
        bool along = g.from == edge.u;  // listed in the edge's orientation
        bool fromTo = g.direction != AirwayBackwardOnly, toFrom = g.direction != AirwayForwardOnly;
        edge.forward = edge.forward || (along ? fromTo : toFrom);
        edge.backward = edge.backward || (along ? toFrom : fromTo);
    }
    if (edges.empty()) return;

    // Nodes: the points, numbered in the order first met along the edges; each node's edges in
    // file order.
    std::vector<uint32_t> &nodePoint = scratch.nodePoint, &nodeStart = scratch.nodeStart,
                          &adjacency = scratch.adjacency, &fill = scratch.fill;
    nodePoint.clear();
    scratch.points.Reset(edges.size() * 2);
    for (Edge &edge : edges) {
        for (uint32_t *end : {&edge.u, &edge.v}) {
            bool added;
            uint32_t node = scratch.points.Of(*end, &added);
            if (added) nodePoint.push_back(*end);
            *end = node;
        }
    }
    size_t nodes = nodePoint.size();
    nodeStart.assign(nodes + 1, 0);
    for (const Edge &edge : edges) {
        nodeStart[edge.u + 1]++;
        nodeStart[edge.v + 1]++;
    }
    for (size_t n = 0; n < nodes; n++) nodeStart[n + 1] += nodeStart[n];
    fill.assign(nodeStart.begin(), nodeStart.end() - 1);
    adjacency.resize(edges.size() * 2);
    for (uint32_t e = 0; e < edges.size(); e++) {
        adjacency[fill[edges[e].u]++] = e;
        adjacency[fill[edges[e].v]++] = e;
    }
    std::vector<uint32_t> &cursor = scratch.cursor, &unused = scratch.unused;
    cursor.assign(nodeStart.begin(), nodeStart.end() - 1);
    unused.resize(nodes);
    for (size_t n = 0; n < nodes; n++) unused[n] = nodeStart[n + 1] - nodeStart[n];
    std::vector<bool> &used = scratch.used;
    used.assign(edges.size(), false);

    auto walk = [&](uint32_t node) {
        AirwayPiece piece;
        piece.name = segments[first].name;
        piece.points.push_back(nodePoint[node]);
        for (;;) {
            while (cursor[node] < nodeStart[node + 1] && used[adjacency[cursor[node]]]) cursor[node]++;
            if (cursor[node] == nodeStart[node + 1]) break;
            uint32_t e = adjacency[cursor[node]];
            used[e] = true;
            const Edge &edge = edges[e];
            bool along = edge.u == node;
            uint32_t next = along ? edge.v : edge.u;
            unused[node]--;
            unused[next]--;
            bool ahead = along ? edge.forward : edge.backward, back = along ? edge.backward : edge.forward;
            piece.legDirection.push_back(ahead && back ? AirwayBothWays
                                         : ahead       ? AirwayForwardOnly
                                                       : AirwayBackwardOnly);
            piece.points.push_back(nodePoint[next]);
            node = next;
        }
        out->push_back(std::move(piece));
    };
    // Nodes in the order first met.
    for (int pass = 0; pass < 2; pass++) {
        for (uint32_t n = 0; n < nodes; n++) {
            if (unused[n] == 1) walk(n);
        }
    }
    for (uint32_t n = 0; n < nodes; n++) {
        while (unused[n] > 0) walk(n);
    }
}

}  // namespace

void ChainAirways(std::vector<AirwaySegment> segments, std::vector<AirwayPiece> *out)
{
    // By name, in file order within a name: counted out by name number (the names are numbered
    // 0, 1, ... by the caller), so the order costs one pass.
    uint32_t names = 0;
    for (const AirwaySegment &g : segments) names = std::max(names, g.name + 1);
    std::vector<uint32_t> start(names + 1, 0);
    for (const AirwaySegment &g : segments) start[g.name + 1]++;
    for (uint32_t n = 0; n < names; n++) start[n + 1] += start[n];
    std::vector<AirwaySegment> sorted(segments.size());
    for (const AirwaySegment &g : segments) sorted[start[g.name]++] = g;
    segments.swap(sorted);
    std::vector<AirwaySegment>().swap(sorted);
    Scratch scratch;
    size_t first = 0;
    while (first < segments.size()) {
        size_t last = first + 1;
        while (last < segments.size() && segments[last].name == segments[first].name) last++;
        ChainName(segments, first, last, scratch, out);
        first = last;
    }
}

}  // namespace zelk
