/*
 * Gives save tests a colony whose Loader and Data_Manager point at each other, so a test can pass
 * record lines to load() and look at the world or the log afterwards. The members create their
 * scene objects during construction and SetUp links them, so a derived fixture with its own SetUp
 * has to call this one first.
 */
#pragma once
// A saver and a builder over a small colony, with templates for what the records rebuild.

#include <gtest/gtest.h>

#include <string>

#include "agents/agent_fixture.hpp"
#include "agents/ant_queen_brain.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/loader.hpp"
#include "world/spawner.hpp"

namespace fm::test {

struct SavedGame : AgentWorld, ::testing::Test {
    Loader& loader = scene.create("Loader").add<Loader>();
    Data_Manager& data = scene.create("Saver").add<Data_Manager>();
    SceneObject& food_store = scene.create("Food Chamber");
    Spawner& spawner = make_spawner();

    Spawner& make_spawner() {
        SceneObject& o = scene.create("Spawner");
        o.set_active(false);  // only its counts matter here
        Spawner& s = o.add<Spawner>();
        s.N = 5;
        return s;
    }
    // A template is an ordinary ant that is switched off, so it takes no part in the scene itself.
    SceneObject& make_template(const char* name) {
        SceneObject& o = make_ant({0, 0, 0}, 0, false).object();
        o.set_name(name);
        o.set_active(false);
        return o;
    }
    void SetUp() override {
        loader.colony = &colony;
        loader.data = &data;
        loader.ant = &make_template("Worker");
        loader.male = &make_template("Male");
        SceneObject& queen = scene.create("Queen");
        queen.set_active(false);
        queen.add<Ant_Queen_Brain>().colony = &colony;
        loader.queen = &queen;
        for (Ref<SceneObject>* piece : {&loader.apple, &loader.berry, &loader.protein}) {
            SceneObject& o = scene.create("Piece");
            o.set_active(false);
            *piece = &o;
        }
        colony.food_chamber = &food_store;
        colony.spawner.push_back(&spawner);
        data.colony = &colony;
        data.generator = &loader;
    }
    // Puts a current header in front (scene 3, sandbox 1, version "new"), so tests write only the
    // records.
    bool load(const std::string& lines) { return data.load_save_text("3;1;new\n" + lines); }
    // Counts over the whole log, so clear it first if earlier errors must not count.
    std::size_t read_errors() { return engine.log().count_containing("Read Error"); }
};

}  // namespace fm::test
