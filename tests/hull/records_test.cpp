// The record constructors, the two list operations and the removal of
// several records at the front of a list.
#include "hull_fixture.h"

namespace {

using RecordsTest = HullTest;

TEST_F(RecordsTest, ConstructorsGiveBlankRecords) {
    tVertex v = MakeNullVertex();
    EXPECT_EQ(v->duplicate, nullptr);
    EXPECT_EQ(v->onhull, FALSE);
    EXPECT_EQ(v->mark, FALSE);

    tEdge e = MakeNullEdge();
    EXPECT_EQ(e->adjface[0], nullptr);
    EXPECT_EQ(e->adjface[1], nullptr);
    EXPECT_EQ(e->endpts[0], nullptr);
    EXPECT_EQ(e->endpts[1], nullptr);
    EXPECT_EQ(e->newface, nullptr);
    EXPECT_EQ(e->delete_, FALSE);

    tFace f = MakeNullFace();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f->edge[i], nullptr);
        EXPECT_EQ(f->vertex[i], nullptr);
    }
    EXPECT_EQ(f->visible, FALSE);

    // Each went into its own list as the only record.
    EXPECT_EQ(vertices, v);
    EXPECT_EQ(edges, e);
    EXPECT_EQ(faces, f);
}

TEST_F(RecordsTest, AppendKeepsHeadAndCreationOrder) {
    tEdge a = MakeNullEdge();
    EXPECT_EQ(a->next, a);
    EXPECT_EQ(a->prev, a);
    tEdge b = MakeNullEdge();
    EXPECT_EQ(edges, a);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(a->prev, b);
    tEdge c = MakeNullEdge();
    EXPECT_EQ(edges, a);
    EXPECT_EQ(a->prev, c);
    EXPECT_EQ(ListOf(edges), (std::vector<tEdge>{a, b, c}));
}

TEST_F(RecordsTest, RemoveUpdatesHeadAsNeeded) {
    tVertex only = MakeNullVertex();
    ListRemove(vertices, only);
    EXPECT_EQ(vertices, nullptr);

    // On an empty list nothing happens (and nothing is freed).
    tsVertex outside{};
    ListRemove(vertices, &outside);
    EXPECT_EQ(vertices, nullptr);

    std::vector<tVertex> v;
    for (int i = 0; i < 4; ++i) v.push_back(MakeNullVertex());
    ListRemove(vertices, v[2]);  // not the head: the head stays
    EXPECT_EQ(vertices, v[0]);
    EXPECT_EQ(ListOf(vertices), (std::vector<tVertex>{v[0], v[1], v[3]}));
    ListRemove(vertices, v[0]);  // the head: it moves to the successor
    EXPECT_EQ(vertices, v[1]);
    EXPECT_EQ(ListOf(vertices), (std::vector<tVertex>{v[1], v[3]}));
    ListRemove(vertices, v[3]);
    EXPECT_EQ(ListOf(vertices), (std::vector<tVertex>{v[1]}));
    EXPECT_EQ(v[1]->next, v[1]);
    EXPECT_EQ(v[1]->prev, v[1]);
}

// The list heads are the members of one record, which FreeHull resets; the
// creation count goes on, so that creation numbers only grow.
TEST_F(RecordsTest, FreeHullEmptiesTheListsRecordAndKeepsTheCreationCount) {
    EXPECT_EQ(&vertices, &hull_lists.vertices);
    EXPECT_EQ(&edges, &hull_lists.edges);
    EXPECT_EQ(&faces, &hull_lists.faces);

    BuildHull({{0, 0, 0}, {9, 0, 0}, {0, 9, 0}, {0, 0, 9}, {1, 1, 1}});
    ASSERT_EQ(ListOf(faces).size(), 4u);
    EXPECT_EQ(hull_lists.vertices_made, 5u);
    const uint64_t created = hull_lists.created;
    EXPECT_GE(created, 4u + 6u);

    FreeHull();
    EXPECT_EQ(hull_lists.vertices, nullptr);
    EXPECT_EQ(hull_lists.edges, nullptr);
    EXPECT_EQ(hull_lists.faces, nullptr);
    EXPECT_EQ(hull_lists.vertices_made, 0u);
    EXPECT_EQ(hull_lists.created, created);

    MakeNullVertex();
    MakeNullEdge();
    EXPECT_EQ(hull_lists.vertices_made, 1u);
    EXPECT_EQ(hull_lists.created, created + 1);
}

// The face clean-up is the plain removal pattern over the visible flag.
TEST_F(RecordsTest, RemovalPatternSkipsSeveralRemovedAtTheFront) {
    struct Case {
        const char* name;
        std::vector<int> removed;
        std::vector<int> left;
    };
    const Case cases[] = {
        {"three at the front and one inside", {0, 1, 2, 4}, {3, 5}},
        {"all but the last", {0, 1, 2, 3, 4}, {5}},
        {"the last only", {5}, {0, 1, 2, 3, 4}},
        {"none", {}, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeHull();
        std::vector<tFace> f;
        for (int i = 0; i < 6; ++i) f.push_back(MakeNullFace());
        for (int i : c.removed) f[i]->visible = TRUE;
        CleanFaces();
        std::vector<tFace> want;
        for (int i : c.left) want.push_back(f[i]);
        EXPECT_EQ(ListOf(faces), want);
        EXPECT_EQ(faces, want.front());
    }
}

}  // namespace
