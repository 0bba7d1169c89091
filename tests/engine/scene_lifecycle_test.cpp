#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fixture.hpp"

namespace fm {
namespace {

// Writes each lifecycle call into a shared journal.
struct Journal : Component {
    std::vector<std::string>* out = nullptr;
    std::string id;
    void note(const std::string& what) {
        if (out) out->push_back(id + "." + what);
    }
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update(float) override { note("update"); }
    void fixed_update(float) override { note("fixed"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
};

// Declared before the engine so that it outlives the on_destroy calls of the engine's teardown.
struct JournalLines {
    std::vector<std::string> log;
};

struct SceneLifecycle : JournalLines, test::EngineFixture, ::testing::Test {
    Journal& journal(SceneObject& o, std::string id) {
        auto& j = o.add<Journal>();
        j.out = &log;
        j.id = std::move(id);
        return j;
    }
};

TEST_F(SceneLifecycle, AwakeAtOnceStartBeforeFirstUpdateThenUpdates) {
    auto& o = scene.create("a");
    journal(o, "a");  // awake ran before `out` was set: like a level editor's fields, set after
    log.clear();
    frames(1);
    // One 1/60 s frame has no 0.02 s physics step yet.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.update"}));
    log.clear();
    frames(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.fixed"), 2);  // 0.05 s: two steps
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.update"), 2);
}

// Components whose classes work in some phases only, among others: once the scene has found
// which phases a class leaves alone, each phase still reaches the rest in creation order.
TEST_F(SceneLifecycle, EachPhaseReachesItsComponentsInCreationOrder) {
    struct FixedOnly : Journal {
        void update(float) override {}
        void fixed_update(float) override { note("fixed"); }
    };
    struct LateOnly : Component {
        std::vector<std::string>* out = nullptr;
        void late_update(float) override { out->push_back("c.late"); }
    };
    journal(scene.create("a"), "a");
    auto& b = scene.create("b").add<FixedOnly>();
    b.out = &log;
    b.id = "b";
    scene.create("c").add<LateOnly>().out = &log;
    journal(scene.create("d"), "d");
    frames(1);
    log.clear();
    frames(3);  // one physics step in each of these frames
    const std::vector<std::string> frame{"a.update", "d.update", "c.late", "a.fixed", "b.fixed", "d.fixed"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(log, expected);
}

// One update changes a component further down the list, close by or many places on (the loop
// looks ahead in the list): a component switched off is skipped from then on, one switched on
// runs in its place in the same frame, and one added runs from the next frame, last.
TEST_F(SceneLifecycle, ChangesMadeDuringAnUpdateHoldForTheRestOfTheList) {
    enum Change { switch_off, switch_on, add };
    struct Case {
        Change change;
        int target;  // index in the list of the component changed by the first one's update
    };
    struct Changer : Journal {
        std::function<void()> change;
        void update(float dt) override {
            Journal::update(dt);
            if (change) std::exchange(change, nullptr)();
        }
    };
    constexpr int count = 9;
    for (const Case& c : {Case{switch_off, 1}, Case{switch_off, 4}, Case{switch_off, 5}, Case{switch_off, 8},
                          Case{switch_on, 2}, Case{switch_on, 5}, Case{switch_on, 8}, Case{add, 3}, Case{add, 8}}) {
        const char* what[] = {"switched off", "switched on", "added beside"};
        SCOPED_TRACE(std::string(what[c.change]) + ": component " + std::to_string(c.target));
        scene.unload(0, "fresh");
        std::vector<Journal*> list;
        auto& first = scene.create("0").add<Changer>();
        first.out = &log;
        first.id = "0";
        list.push_back(&first);
        for (int i = 1; i < count; ++i) list.push_back(&journal(scene.create(std::to_string(i)), std::to_string(i)));
        frames(1);  // everyone started
        if (c.change == switch_on) list[c.target]->set_enabled(false);
        Journal& target = *list[static_cast<std::size_t>(c.target)];
        first.change = [&] {
            if (c.change == switch_off) target.set_enabled(false);
            if (c.change == switch_on) target.set_enabled(true);
            if (c.change == add) journal(target.object(), "new");
        };
        auto updates = [&] {
            std::vector<std::string> u;
            for (const std::string& line : log)
                if (line.ends_with(".update") || line.ends_with(".start")) u.push_back(line);
            log.clear();
            return u;
        };
        log.clear();
        frames(1);
        std::vector<std::string> now;
        for (int i = 0; i < count; ++i)
            if (!(c.change == switch_off && i == c.target)) now.push_back(std::to_string(i) + ".update");
        std::vector<std::string> next = now;
        if (c.change == add) {
            next.insert(next.begin(), "new.start");
            next.push_back("new.update");
        }
        EXPECT_EQ(updates(), now) << "the frame of the change";
        frames(1);
        EXPECT_EQ(updates(), next) << "the frame after";
    }
}

TEST_F(SceneLifecycle, InactiveObjectWaitsForActivationAndDisabledComponentSkipsUpdates) {
    auto& o = scene.create("a");
    o.set_active(false);
    auto& j = journal(o, "a");
    frames(2);
    EXPECT_TRUE(log.empty());
    o.set_active(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable"}));
    log.clear();
    j.set_enabled(false);
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a.disable"}));
}

TEST_F(SceneLifecycle, ParentDeactivationReachesChildren) {
    auto& parent = scene.create("p");
    auto& child = scene.create("c", &parent);
    auto& j = journal(child, "c");
    frames(1);
    parent.set_active(false);
    EXPECT_TRUE(child.active_self());
    EXPECT_FALSE(child.active_in_hierarchy());
    EXPECT_FALSE(j.is_active_and_enabled());
    parent.set_active(true);
    EXPECT_TRUE(child.active_in_hierarchy());
}

TEST_F(SceneLifecycle, DestructionIsDeferredToFrameEndAndTakesChildren) {
    auto& parent = scene.create("p");
    auto& child = scene.create("c", &parent);
    journal(parent, "p");
    journal(child, "c");
    Ref<SceneObject> rp = &parent, rc = &child;
    frames(1);
    log.clear();

    struct Destroyer : Component {
        Ref<SceneObject> victim;
        void update(float) override {
            if (auto* v = victim.get()) scene().destroy(*v);
        }
    };
    auto& killer = scene.create("k").add<Destroyer>();
    killer.victim = rp;
    frames(1);  // killer starts this frame, destroys on its first update
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    EXPECT_TRUE(rp.is_dead());
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.destroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c.destroy"), 1);
    EXPECT_EQ(scene.find("c", true), nullptr);
}

// A few dying objects leave their places to the last ones; a large share (a scene closing) goes
// in one pass over the list. Either way the rest stay listed, each once at its right place, and
// so can die later; objects that the dying make in their last hooks stay; the dying's routines
// end.
TEST_F(SceneLifecycle, DestroyingFewOrMostOfTheSceneLeavesTheRestListedOnce) {
    struct Heir : Journal {
        void on_destroy() override {
            Journal::on_destroy();
            scene().create("heir of " + id);
        }
        Routine ticking(int* ticks) {
            for (;;) {
                co_await next_frame();
                ++*ticks;
            }
        }
    };
    struct Case {
        const char* what;
        int dying_of_every_ten;
    };
    for (const Case& c : {Case{"few", 1}, Case{"most", 9}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(engine.load_scene_now(engine.scenes().add(c.what, [](Scene&) {})));
        log.clear();
        std::vector<SceneObject*> kept;
        std::vector<Ref<SceneObject>> doomed, their_children;
        int ticks = 0;
        for (int i = 0; i < 200; ++i) {
            SceneObject& o = scene.create("o" + std::to_string(i));
            SceneObject& child = scene.create("child", &o);
            if (i % 10 < c.dying_of_every_ten) {
                Heir& h = o.add<Heir>();
                h.out = &log;
                h.id = o.name();
                h.start_routine(h.ticking(&ticks));
                doomed.push_back(&o);
                their_children.push_back(&child);
            } else {
                kept.push_back(&o);
                kept.push_back(&child);
            }
        }
        frames(1);
        const int ticks_before = ticks;
        for (const Ref<SceneObject>& d : doomed) scene.destroy(*d.get());
        // A child dies with its parent and on its own in the same frame: once.
        for (const Ref<SceneObject>& d : their_children) scene.destroy(*d.get());
        frames(2);
        EXPECT_EQ(ticks, ticks_before) << "the dead's routines ended";
        for (const Ref<SceneObject>& d : doomed) EXPECT_FALSE(d);
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.ends_with(".destroy"); }),
                  static_cast<long>(doomed.size()));
        const auto& objects = scene.objects();
        EXPECT_EQ(objects.size(), kept.size() + doomed.size()) << "the kept and one heir for each dead";
        for (SceneObject* k : kept) EXPECT_EQ(std::count_if(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == k; }), 1);
        EXPECT_EQ(std::count_if(objects.begin(), objects.end(), [](const auto& o) { return o->name().starts_with("heir of "); }),
                  static_cast<long>(doomed.size()));
        // The kept die one by one later: each is found at its place.
        for (std::size_t i = 0; i < kept.size(); i += 2) scene.destroy(*kept[i]);
        frames(1);
        EXPECT_EQ(objects.size(), doomed.size()) << "only the heirs are left";
    }
}

TEST_F(SceneLifecycle, TheRootsAreTheParentlessObjectsInTheOrderTheyBecameRoots) {
    // Objects made, copied, hung under others, taken down again and destroyed, few or most at a
    // time, in a fixed random order; after each frame the list is checked against what the
    // objects' own parents say, and against the order in which each of them became a root.
    std::mt19937 random(7);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::vector<Ref<SceneObject>> became_roots;  // the order the list must keep
    auto became_root = [&](SceneObject& o) { became_roots.emplace_back(&o); };
    // One not already dying: what becomes of objects handled after their destruction is another matter.
    auto any_object = [&]() -> SceneObject& {
        for (int tries = 0; tries < 50; ++tries)
            if (SceneObject& o = *scene.objects()[pick(scene.objects().size())]; !o.is_destroying()) return o;
        SceneObject& spare = scene.create("spare");
        became_root(spare);
        return spare;
    };
    for (int i = 0; i < 50; ++i) became_root(scene.create("seed"));
    for (int round = 0; round < 60; ++round) {
        for (int op = 0; op < 40; ++op) {
            switch (pick(round % 10 == 9 ? 7 : 6)) {
                case 0: became_root(scene.create("root")); break;
                case 1: scene.create("child", &any_object()); break;
                case 2: {
                    SceneObject& o = any_object();
                    // Copies of copies would soon fill the scene.
                    if (!o.transform().parent() && !o.is_destroying() && scene.object_count() < 2000) became_root(scene.instantiate(o));
                    break;
                }
                case 3: {
                    SceneObject& o = any_object();
                    o.transform().set_parent(&any_object().transform());  // refused when it would make a cycle
                    break;
                }
                case 4: {
                    SceneObject& o = any_object();
                    if (o.transform().parent()) {
                        o.transform().detach();
                        became_root(o);
                    }
                    break;
                }
                case 5: scene.destroy(any_object()); break;
                // Now and then most of the scene goes at once, and the frame ends.
                default:
                    for (const auto& o : scene.objects())
                        if (pick(10) < 8) scene.destroy(*o);
                    op = 40;
            }
        }
        frames(1);
        std::vector<SceneObject*> listed;
        for (SceneObject* o : scene.roots())
            if (o) listed.push_back(o);
        // An object that became a root twice is listed where it became one the second time.
        std::vector<SceneObject*> last_time;
        for (auto r = became_roots.rbegin(); r != became_roots.rend(); ++r)
            if (SceneObject* o = r->get(); o && !o->transform().parent() && std::find(last_time.begin(), last_time.end(), o) == last_time.end())
                last_time.insert(last_time.begin(), o);
        ASSERT_EQ(listed, last_time) << "round " << round;
        const auto parentless = std::count_if(scene.objects().begin(), scene.objects().end(), [](const auto& o) { return !o->transform().parent(); });
        ASSERT_EQ(static_cast<long>(listed.size()), parentless) << "round " << round;
        if (scene.objects().empty()) became_root(scene.create("seed"));
    }
}

// A dying child whose last hook takes its parent (and a sibling) with it: the parent dies in the
// next pass, and must not find the child it already lost in its list of children.
TEST_F(SceneLifecycle, AHookThatDestroysItsObjectsParentLeavesNoDeadChildBehind) {
    struct TakesParent : Journal {
        void on_destroy() override {
            Journal::on_destroy();
            scene().destroy(object().transform().parent()->object());
        }
    };
    auto& parent = scene.create("p");
    auto& child = scene.create("c", &parent);
    auto& sibling = scene.create("s", &parent);
    journal(parent, "p");
    journal(sibling, "s");
    auto& hook = child.add<TakesParent>();
    hook.out = &log;
    hook.id = "c";
    Ref<SceneObject> rp = &parent, rs = &sibling;
    frames(1);
    log.clear();
    scene.destroy(child);
    frames(1);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rs);
    for (const char* id : {"c.destroy", "p.destroy", "s.destroy"})
        EXPECT_EQ(std::count(log.begin(), log.end(), id), 1) << id;
    EXPECT_EQ(scene.find("s", true), nullptr);
}

TEST_F(SceneLifecycle, LoneComponentDestroyedLeavesItsObject) {
    auto& o = scene.create("a");
    auto& j = journal(o, "a");
    Ref<Journal> rj = &j;
    scene.destroy(j);
    EXPECT_TRUE(rj);  // still there until the frame ends
    frames(1);
    EXPECT_FALSE(rj);
    EXPECT_EQ(o.get<Journal>(), nullptr);
    EXPECT_EQ(scene.find("a"), &o);
}

TEST_F(SceneLifecycle, DelayedDestructionWaitsGameTime) {
    auto& o = scene.create("a");
    Ref<SceneObject> r = &o;
    scene.destroy(o, 0.5f);
    seconds(0.45);
    EXPECT_TRUE(r);
    seconds(0.1);
    EXPECT_FALSE(r);
}

TEST_F(SceneLifecycle, FindByNameAndTagSkipInactiveAndDying) {
    auto& a = scene.create("ant");
    a.set_tag("food_source");
    auto& b = scene.create("ant2");
    b.set_tag("food_source");
    auto& c = scene.create("hidden");
    c.set_tag("food_source");
    c.set_active(false);
    EXPECT_EQ(scene.find("ant"), &a);
    EXPECT_EQ(scene.find("hidden"), nullptr);
    EXPECT_EQ(scene.find("hidden", true), &c);
    EXPECT_EQ(scene.find_all_with_tag("food_source").size(), 2u);
    scene.destroy(b);
    EXPECT_EQ(scene.find_all_with_tag("food_source").size(), 1u);
}

TEST_F(SceneLifecycle, SceneChangeKeepsSurvivorsOnly) {
    engine.scenes().add("one", [](Scene& s) { s.create("from one"); });
    engine.scenes().add("two", [](Scene& s) { s.create("from two"); });
    ASSERT_TRUE(engine.load_scene_now(0));
    auto& keeper = scene.create("Game_Info");
    keeper.set_survives_scene_change(true);
    engine.load_scene(1);
    EXPECT_NE(scene.find("from one"), nullptr);  // loads at the end of the frame
    frames(1);
    EXPECT_EQ(scene.index(), 1);
    EXPECT_EQ(scene.find("from one"), nullptr);
    EXPECT_NE(scene.find("from two"), nullptr);
    EXPECT_EQ(scene.find("Game_Info"), &keeper);

    engine.load_scene(7);
    EXPECT_TRUE(engine.log().contains("no scene with index 7"));
    EXPECT_FALSE(engine.pending_scene());
}

// A builder's steps run in order before the scene's first frame: all at once unless the engine
// builds in steps, then a share at a time, and never into a scene that has been left meanwhile.
TEST_F(SceneLifecycle, AScenesBuildStepsRunInOrderBeforeItsFirstFrame) {
    std::vector<std::string> built;
    engine.scenes().add("one", [&](Scene& s) {
        for (int i = 0; i < 3; ++i)
            s.engine().add_build_step([&built, &s, i] {
                built.push_back("one" + std::to_string(i));
                s.create("from one " + std::to_string(i));
            });
    });
    engine.scenes().add("two", [&](Scene& s) {
        for (int i = 0; i < 2; ++i)
            s.engine().add_build_step([&, i] {
                built.push_back("two" + std::to_string(i));
                journal(s.create("from two"), "two" + std::to_string(i));
            });
    });

    ASSERT_TRUE(engine.load_scene_now(0));
    EXPECT_EQ(built, (std::vector<std::string>{"one0", "one1", "one2"})) << "all at once by default";
    EXPECT_EQ(engine.log().count_containing("scene 0 (one) built in"), 1u);
    EXPECT_FALSE(engine.scene_building());
    EXPECT_EQ(engine.build_progress(), 1.0f);

    built.clear();
    engine.build_in_steps = true;
    ASSERT_TRUE(engine.load_scene_now(0));
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(engine.build_progress(), 0.0f);
    EXPECT_FALSE(engine.continue_build(std::chrono::seconds(0))) << "one step, then the budget is spent";
    EXPECT_EQ(built, (std::vector<std::string>{"one0"}));
    EXPECT_NEAR(engine.build_progress(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NE(scene.find("from one 0"), nullptr);

    // Leaving a scene half built drops what is left of it.
    built.clear();
    ASSERT_TRUE(engine.load_scene_now(1));
    EXPECT_EQ(scene.find("from one 0"), nullptr);
    EXPECT_FALSE(engine.continue_build(std::chrono::seconds(0)));
    EXPECT_EQ(built, (std::vector<std::string>{"two0"}));
    const auto started = [&] { return std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.ends_with(".start"); }); };
    EXPECT_EQ(started(), 0) << "nothing of a scene being built starts";
    // A frame never runs in a half-built scene: it finishes the build first.
    frames(1);
    EXPECT_EQ(built, (std::vector<std::string>{"two0", "two1"}));
    EXPECT_FALSE(engine.scene_building());
    EXPECT_EQ(started(), 2);
    EXPECT_TRUE(engine.log().contains("scene 1 (two) built in"));
}

}  // namespace
}  // namespace fm
