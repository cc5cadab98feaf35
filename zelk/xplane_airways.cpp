// xplane_airways.cpp - ChainAirways of xplane_airways.h.
//
// Per name: the segments become edges (a repeated segment merged into the first), the points
// nodes with their edges in file order; then walks, each from a node with one unused edge
// left (an end: first pass over the nodes in the order first met, then a second pass for ends
// that branches left), and last from any node with edges left (rings). A walk takes the
// node's first unused edge until there is none.
#include "zelk/xplane_airways.h"

#include <algorithm>

#include "zelk/database.h"

namespace zelk {

namespace {

struct Edge {
    uint32_t u, v;           // local node numbers, in the orientation first listed
    bool forward, backward;  // may be flown u -> v, v -> u
};

// A point pair, at one listing.
struct Pair {
    uint64_t key;
    uint32_t segment;
};

// An edge's end at a point; slot = 2 x edge + end.
struct End {
    uint32_t point, slot;
};

// The working tables of ChainName, kept from one name to the next so that a file of thousands
// of names does not allocate them thousands of times.
struct Scratch {
    std::vector<Pair> pairs;
    std::vector<uint32_t> owner, edgeOf;
    std::vector<Edge> edges;
    std::vector<End> ends;
    std::vector<uint32_t> nodePoint, nodeStart, nodeFirstSlot, adjacency, order, cursor, unused;
    std::vector<bool> used;
};

// One name's segments [first, last) of `segments` (in file order) chained into `out`.
void ChainName(const std::vector<AirwaySegment> &segments, size_t first, size_t last, Scratch &scratch,
               std::vector<AirwayPiece> *out)
{
    // The distinct point pairs, each at its first listing.
    std::vector<Pair> &pairs = scratch.pairs;
    pairs.clear();
    for (size_t s = first; s < last; s++) {
        const AirwaySegment &g = segments[s];
        if (g.from == g.to) continue;  // a point joined to itself is no leg
        uint32_t a = std::min(g.from, g.to), b = std::max(g.from, g.to);
        pairs.push_back({(static_cast<uint64_t>(a) << 32) | b, static_cast<uint32_t>(s)});
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair &x, const Pair &y) {
        return x.key != y.key ? x.key < y.key : x.segment < y.segment;
    });
    // For each segment: the edge it is, or -1 when it repeats an earlier listing.
    std::vector<uint32_t> &owner = scratch.owner;  // by segment - first: its first listing
    owner.assign(last - first, UINT32_MAX);
    for (size_t i = 0; i < pairs.size(); i++) {
        uint32_t head = (i > 0 && pairs[i].key == pairs[i - 1].key) ? owner[pairs[i - 1].segment - first]
                                                                    : pairs[i].segment;
        owner[pairs[i].segment - first] = head;
    }
    // Edges in file order of their first listing; the point numbers are mapped to nodes below.
    std::vector<Edge> &edges = scratch.edges;
    std::vector<uint32_t> &edgeOf = scratch.edgeOf;
    edges.clear();
    edgeOf.assign(last - first, UINT32_MAX);
    for (size_t s = first; s < last; s++) {
        uint32_t head = owner[s - first];
        if (head == UINT32_MAX) continue;
        const AirwaySegment &g = segments[s];
        if (head == s) {
            edgeOf[s - first] = static_cast<uint32_t>(edges.size());
            edges.push_back({g.from, g.to, false, false});
        }
        Edge &e = edges[edgeOf[head - first]];
        bool along = g.from == e.u;  // listed in the edge's orientation
        bool fromTo = g.direction != AirwayBackwardOnly, toFrom = g.direction != AirwayForwardOnly;
        e.forward = e.forward || (along ? fromTo : toFrom);
        e.backward = e.backward || (along ? toFrom : fromTo);
    }
    if (edges.empty()) return;

    // Nodes: the edge ends grouped by point.
    std::vector<End> &ends = scratch.ends;
    ends.clear();
    for (uint32_t e = 0; e < edges.size(); e++) {
        ends.push_back({edges[e].u, 2 * e});
        ends.push_back({edges[e].v, 2 * e + 1});
    }
    std::sort(ends.begin(), ends.end(), [](const End &x, const End &y) {
        return x.point != y.point ? x.point < y.point : x.slot < y.slot;
    });
    std::vector<uint32_t> &nodePoint = scratch.nodePoint, &nodeStart = scratch.nodeStart,
                          &nodeFirstSlot = scratch.nodeFirstSlot, &adjacency = scratch.adjacency;
    nodePoint.clear();
    nodeStart.clear();
    nodeFirstSlot.clear();
    adjacency.clear();
    for (size_t i = 0; i < ends.size(); i++) {
        if (i == 0 || ends[i].point != ends[i - 1].point) {
            nodePoint.push_back(ends[i].point);
            nodeStart.push_back(static_cast<uint32_t>(i));
            nodeFirstSlot.push_back(ends[i].slot);
        }
        adjacency.push_back(ends[i].slot / 2);
        uint32_t node = static_cast<uint32_t>(nodePoint.size() - 1);
        if (ends[i].slot % 2 == 0)
            edges[ends[i].slot / 2].u = node;
        else
            edges[ends[i].slot / 2].v = node;
    }
    size_t nodes = nodePoint.size();
    nodeStart.push_back(static_cast<uint32_t>(ends.size()));
    std::vector<uint32_t> &order = scratch.order, &cursor = scratch.cursor, &unused = scratch.unused;
    order.resize(nodes);
    cursor.assign(nodeStart.begin(), nodeStart.end() - 1);
    unused.resize(nodes);
    for (uint32_t n = 0; n < nodes; n++) {
        order[n] = n;
        unused[n] = nodeStart[n + 1] - nodeStart[n];
    }
    std::sort(order.begin(), order.end(),
              [&](uint32_t x, uint32_t y) { return nodeFirstSlot[x] < nodeFirstSlot[y]; });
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
    for (int pass = 0; pass < 2; pass++) {
        for (uint32_t n : order) {
            if (unused[n] == 1) walk(n);
        }
    }
    for (uint32_t n : order) {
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
