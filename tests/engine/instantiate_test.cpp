/*
 * Checks how scene.instantiate copies a tree of objects and what Ref handles show once their
 * object is gone. The fixture builds one inactive template whose references lead inside the tree,
 * outside it, to a sibling component and to nothing; the tests copy it, or its child, and compare
 * the copy with the template. A copy takes over the active flag, so tests that want a live copy
 * switch the template on first. Destroyed objects go at the end of a frame, so a frame must run
 * between destroy and the checks on dead refs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.hpp"

namespace fm {
namespace {

// A template-like component: points at its own child, at a sibling component, and outside.
struct Body : Component {
    Ref<SceneObject> mandible;
    Ref<SceneObject> home;
    std::vector<Ref<SceneObject>> parts;
    float speed = 1.0f;
    // The awake test leaves the template inactive, so this is 0 there and a later 1 can only come
    // from the copy's own awake.
    int awakes = 0;
    void awake() override { ++awakes; }
};

// Refers to a component rather than an object, so copying has to redirect it to the Body that sits
// beside the new Brain.
struct Brain : Component {
    Ref<Body> body;
    bool sees_body_on_awake = false;
    // Stays false if awake runs before the reference is filled in or before the Body can be found
    // on its object. Which Body it is, the remapping test checks.
    void awake() override { sees_body_on_awake = body && body->object().get<Body>() == body.get(); }
};

struct Instantiate : test::EngineFixture, ::testing::Test {
    SceneObject* ant = nullptr;
    SceneObject* mandible = nullptr;
    SceneObject* nest = nullptr;

    void SetUp() override {
        nest = &scene.create("nest");
        ant = &scene.create("Ant");
        // Switched off before the components are added, so their awake does not run while their
        // references are still empty.
        ant->set_active(false);  // templates stay out of play
        ant->set_tag("ant");
        ant->set_layer(10);
        ant->transform().set_position({5, 0, 5});
        mandible = &scene.create("mandible", ant);
        mandible->transform().set_local_position({0, 0, 1});
        auto& body = ant->add<Body>();
        body.mandible = mandible;
        body.home = nest;
        // One entry for each case, inside the tree, outside it and null; the remapping test checks
        // them by index.
        body.parts = {mandible, nest, nullptr};
        body.speed = 3.5f;
        ant->add<Brain>().body = &body;
    }
};

TEST_F(Instantiate, CopiesTreeWithCloneSuffixAndSettings) {
    ant->set_active(true);
    SceneObject& copy = scene.instantiate(*ant, Vec3{10, 2, 10}, identity_rotation);
    EXPECT_EQ(copy.name(), "Ant(Clone)");
    EXPECT_EQ(copy.tag(), "ant");
    EXPECT_EQ(copy.layer(), 10);
    ASSERT_EQ(copy.transform().child_count(), 1u);
    EXPECT_EQ(copy.transform().child(0)->object().name(), "mandible");  // only the root gets the suffix
    // The copy's root stands at z 10 and the child keeps its local offset of 1, unturned by the
    // identity rotation: 10 + 1 = 11.
    EXPECT_NEAR(copy.transform().child(0)->position().z, 11.0f, 1e-5f);
    EXPECT_FLOAT_EQ(copy.get<Body>()->speed, 3.5f);
    EXPECT_NE(copy.get<Body>(), ant->get<Body>());
}

TEST_F(Instantiate, RetaggingOneCopyLeavesTheTemplateAndOtherCopiesAlone) {
    ant->set_active(true);
    SceneObject& first = scene.instantiate(*ant);
    SceneObject& second = scene.instantiate(*ant);
    SceneObject& part = first.transform().child(0)->object();
    first.set_tag("food_source");
    // The temporary string is gone after this line, so a tag that only pointed at its text would
    // dangle by the checks below.
    part.set_tag(std::string("carried") + "_piece");  // a tag built at run time, not a literal
    EXPECT_EQ(first.tag(), "food_source");
    EXPECT_TRUE(first.compare_tag("food_source"));
    EXPECT_EQ(part.tag(), "carried_piece");
    EXPECT_EQ(second.tag(), "ant");
    EXPECT_EQ(ant->tag(), "ant");
    EXPECT_EQ(second.transform().child(0)->object().tag(), "Untagged");
    EXPECT_EQ(scene.find_all_with_tag("ant").size(), 2u) << "the template and the second copy";
    first.set_tag("ant");
    // The template and both copies: the first copy must be found under its old tag again, and only
    // once.
    EXPECT_EQ(scene.find_all_with_tag("ant").size(), 3u) << "given back its old tag";
    EXPECT_TRUE(scene.find_all_with_tag("food_source").empty());
}

TEST_F(Instantiate, RemapsReferencesInsideTheTreeAndKeepsOutsideOnes) {
    ant->set_active(true);
    SceneObject& copy = scene.instantiate(*ant);
    Body* body = copy.get<Body>();
    SceneObject* copied_mandible = &copy.transform().child(0)->object();
    EXPECT_EQ(body->mandible.get(), copied_mandible);
    EXPECT_EQ(body->home.get(), nest);
    ASSERT_EQ(body->parts.size(), 3u);
    EXPECT_EQ(body->parts[0].get(), copied_mandible);
    EXPECT_EQ(body->parts[1].get(), nest);
    EXPECT_FALSE(body->parts[2]);
    EXPECT_EQ(copy.get<Brain>()->body.get(), body);  // component-to-component inside the copy
    // The original is untouched, and later copies are remapped afresh.
    EXPECT_EQ(ant->get<Body>()->mandible.get(), mandible);
    SceneObject& second = scene.instantiate(*ant);
    EXPECT_EQ(second.get<Body>()->mandible.get(), &second.transform().child(0)->object());
    // Refs copied outside instantiate are never remapped.
    Ref<SceneObject> plain = ant->get<Body>()->mandible;
    EXPECT_EQ(plain.get(), mandible);
}

TEST_F(Instantiate, AwakeRunsOnceWholeCopyExistsAndOnlyWhenActive) {
    SceneObject& hidden = scene.instantiate(*ant);  // copies the inactive flag
    EXPECT_EQ(hidden.get<Body>()->awakes, 0);
    hidden.set_active(true);
    EXPECT_EQ(hidden.get<Body>()->awakes, 1);
    EXPECT_TRUE(hidden.get<Brain>()->sees_body_on_awake);
    EXPECT_EQ(ant->get<Body>()->awakes, 0);  // the template never wakes
}

TEST_F(Instantiate, CopyOfAChildUnderANewParent) {
    auto& holder = scene.create("holder");
    holder.transform().set_position({100, 0, 0});
    // With no position given, the copy keeps its local offset {0, 0, 1} under the new parent and
    // lands at {100, 0, 1}, not at the template child's world position {5, 0, 6}.
    SceneObject& copy = scene.instantiate(*mandible, &holder.transform());
    EXPECT_EQ(copy.transform().parent(), &holder.transform());
    EXPECT_NEAR(copy.transform().position().x, 100.0f, 1e-5f);
    EXPECT_NEAR(copy.transform().position().z, 1.0f, 1e-5f);
}

TEST_F(Instantiate, DestroyedCopyNullsItsRefsButNotTheTemplates) {
    ant->set_active(true);
    SceneObject& copy = scene.instantiate(*ant);
    // Both refs are taken before the destroy, because the copy can't be asked for them afterwards.
    Ref<Body> copy_body = copy.get<Body>();
    Ref<SceneObject> copy_mandible = copy.get<Body>()->mandible;
    scene.destroy(copy);
    frames(1);
    EXPECT_FALSE(copy_body);
    EXPECT_FALSE(copy_mandible);
    EXPECT_TRUE(ant->get<Body>()->mandible);
}

TEST(Refs, NullDeadEqualityAndSlotReuse) {
    test::EngineFixture f;
    auto& a = f.scene.create("a");
    Ref<SceneObject> r = &a, same = &a, none;
    EXPECT_TRUE(r == same);
    EXPECT_TRUE(none == nullptr);
    // A ref that never pointed anywhere is null but not dead; one whose object was destroyed is
    // both.
    EXPECT_FALSE(none.is_dead());
    f.scene.destroy(a);
    f.frames(1);
    EXPECT_TRUE(r == nullptr);
    EXPECT_TRUE(r.is_dead());
    EXPECT_TRUE(r == same);  // still equal: both were made from the same object
    // A new object may reuse the slot; the old Ref must not see it.
    for (int i = 0; i < 10; ++i) f.scene.create("b");
    // Ten creations give the freed slot a good chance of being taken again; whoever holds it now,
    // the old ref stays null.
    EXPECT_FALSE(r);
}

}  // namespace
}  // namespace fm
