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

// One name's segments [first, last) of `segments` (in file order) chained into `out`.
void ChainName(const std::vector<AirwaySegment> &segments, size_t first, size_t last,
               std::vector<AirwayPiece> *out)
{
    // The distinct point pairs, each at its first listing.
    struct Pair {
        uint64_t key;
        uint32_t segment;
    };
    std::vector<Pair> pairs;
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
    std::vector<uint32_t> owner(last - first, UINT32_MAX);  // by segment - first: its first listing
    for (size_t i = 0; i < pairs.size(); i++) {
        uint32_t head = (i > 0 && pairs[i].key == pairs[i - 1].key) ? owner[pairs[i - 1].segment - first]
                                                                    : pairs[i].segment;
        owner[pairs[i].segment - first] = head;
    }
    // Edges in file order of their first listing; the point numbers are mapped to nodes below.
    std::vector<Edge> edges;
    std::vector<uint32_t> edgeOf(last - first, UINT32_MAX);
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

    // Nodes: the edge ends grouped by point; slot = 2 x edge + end.
    struct End {
        uint32_t point, slot;
    };
    std::vector<End> ends;
    ends.reserve(edges.size() * 2);
    for (uint32_t e = 0; e < edges.size(); e++) {
        ends.push_back({edges[e].u, 2 * e});
        ends.push_back({edges[e].v, 2 * e + 1});
    }
    std::sort(ends.begin(), ends.end(), [](const End &x, const End &y) {
        return x.point != y.point ? x.point < y.point : x.slot < y.slot;
    });
    std::vector<uint32_t> nodePoint, nodeStart, nodeFirstSlot, adjacency;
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
    std::vector<uint32_t> order(nodes), cursor(nodeStart.begin(), nodeStart.end() - 1), unused(nodes);
    for (uint32_t n = 0; n < nodes; n++) {
        order[n] = n;
        unused[n] = nodeStart[n + 1] - nodeStart[n];
    }
    std::sort(order.begin(), order.end(),
              [&](uint32_t x, uint32_t y) { return nodeFirstSlot[x] < nodeFirstSlot[y]; });
    std::vector<bool> used(edges.size(), false);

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
    std::stable_sort(segments.begin(), segments.end(),
                     [](const AirwaySegment &a, const AirwaySegment &b) { return a.name < b.name; });
    size_t first = 0;
    while (first < segments.size()) {
        size_t last = first + 1;
        while (last < segments.size() && segments[last].name == segments[first].name) last++;
        ChainName(segments, first, last, out);
        first = last;
    }
}

}  // namespace zelk
