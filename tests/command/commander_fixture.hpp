#pragma once
// The player's ant with its canvas (and so its commander) on flat ground, and ants made the way
// the game makes them, registered in the colony's caste lists. The ants' state machines stand
// still, so that a test reads the plan an order gave them.

#include <string>

#include "agents/ant_queen_brain.hpp"
#include "agents/larva_brain.hpp"
#include "command/ant_commander.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_actions.hpp"
#include "player/player_fixture.hpp"
#include "world/grabable_object.hpp"

namespace fm::test {

struct CommanderWorld : PlayerWorld {
    Player_Brain& me = make_player({30.0f, 5.0f, 30.0f});
    AntCommander& commander = *scene.find_component<AntCommander>(true);

    // A colony ant `d` units east of the player.
    Ant_Brain& ant_at(float d, std::int32_t caste = CASTE_SCOUT, bool soldier = false) {
        Ant_Brain& a = make_ant(me.transform().position() + Vec3{d, 0.0f, 0.0f}, caste, false);
        a.is_soldier = soldier;
        a.set_caste(caste, SUBTYPE_WORKER);
        return a;
    }
    // A male: a queen record in the nest workers' list.
    Ant_Brain& male_at(float d) {
        SceneObject& body = scene.create("Male");
        body.transform().set_position(me.transform().position() + Vec3{d, 0.0f, 0.0f});
        body.add<Animator>();
        body.add<Animator_Object>();
        body.add<Ant_Behaviour>();
        Ant_Queen_Brain& a = body.add<Ant_Queen_Brain>();
        a.colony = &colony;
        a.set_caste(CASTE_NEST_WORKER, SUBTYPE_WORKER);
        return a;
    }
    SceneObject& item(const char* name, const Vec3& at) {
        SceneObject& o = scene.create(name);
        o.transform().set_position(at);
        o.add<Grabable_Object>().piece_name = name;
        return o;
    }
    SceneObject& larva(const Vec3& at, float growth) {
        SceneObject& o = item("Ant Larva", at);
        Larva_Brain& l = o.add<Larva_Brain>();
        l.is_template = false;
        l.colony = &colony;
        l.growth = growth;
        return o;
    }
    SceneObject& place(const char* name, const Vec3& at) {
        SceneObject& o = scene.create(name);
        o.transform().set_position(at);
        return o;
    }
    void stock_food(int pieces) {
        for (int i = 0; i < pieces; ++i) colony.food.push_back(&item("Apple piece", {10.0f, 5.0f, 10.0f}));
    }

    bool press(const char* name) { return ui::press(scene, name); }
    std::string label(const Ref<ui::Text>& t) const { return t ? t->text : "<none>"; }
    // Gathers with the command button, then opens the order menu on the whole group.
    void gather_and_open_orders() {
        frames(1);
        ASSERT_TRUE(press("Commander Button"));
        ASSERT_TRUE(press("Commander Group Button"));
    }
    bool in_group(const Ant_Brain& a) const {
        for (const Ref<Ant_Brain>& r : commander.commandedAnts)
            if (r.get() == &a) return true;
        return false;
    }
};

}  // namespace fm::test
