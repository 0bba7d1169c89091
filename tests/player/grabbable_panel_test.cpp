/*
 * Checks the text and the picture that Grabbable_Panel shows for an object. The fixture builds one
 * panel with its own image and text, and makes objects with or without a Larva_Brain; the tests
 * pass them to show_object_info and read the panel. The same panel serves a whole test, so each
 * call has to replace what the one before left.
 */
#include <gtest/gtest.h>

#include <optional>

#include "agents/larva_brain.hpp"
#include "engine/fixture.hpp"
#include "engine/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "player/grabbable_panel.hpp"
#include "world/grabable_object.hpp"

namespace fm::test {
namespace {

struct ObjectPanel : EngineFixture, ::testing::Test {
    Grabbable_Panel& panel = make_panel();

    Grabbable_Panel& make_panel() {
        SceneObject& o = scene.create("Object Panel");
        Grabbable_Panel& p = o.add<Grabbable_Panel>();
        p.img = &scene.create("Object Image", &o).add<ui::Image>();
        p.txt = &scene.create("Object Text", &o).add<ui::Text>();
        return p;
    }
    Grabable_Object& piece(const char* name, const char* type, float energy) {
        SceneObject& o = scene.create(name);
        Grabable_Object& g = o.add<Grabable_Object>();
        g.piece_name = name;
        g.type = type;
        g.enegy_amount = energy;
        return g;
    }
    // A larva has the same type, "default", as the apple piece below, so the type alone does not
    // tell them apart.
    Grabable_Object& larva(float food, float growth) {
        Grabable_Object& g = piece("Ant Larva", "default", 0.0f);
        Larva_Brain& l = g.object().add<Larva_Brain>();
        l.food = food;
        l.growth = growth;
        return g;
    }
};

TEST_F(ObjectPanel, DescribesLarvaeByTheirFoodAndPiecesByTheirEnergy) {
    struct Case {
        const char* what;
        // Set together or not at all: the food decides which helper builds the object, and the
        // growth is then dereferenced without a check.
        std::optional<float> larva_food, larva_growth;
        const char *name, *type;
        float energy;
        const char* text;
    };
    // The food decides the kind of larva: 1.5 gives an ant, 2 a soldier, 3.5 a male and 4 a queen.
    // From a growth of 0.9 the text is "Ant Puppae" whatever the food, as the rows with 3.5 and 1
    // show. Growth is rounded for display, 0.45000002 to 0.45, and a negative one shows as 0.
    const Case cases[] = {
        {"a male larva", 3.5f, 0.5f, "", "", 0.0f, "Male Larva\n Food: 3.5\n Growth: 0.5"},
        {"about to pupate", 3.5f, 0.95f, "", "", 0.0f, "Ant Puppae"},
        {"just at pupation", 1.0f, 0.9f, "", "", 0.0f, "Ant Puppae"},
        {"a queen larva", 4.0f, 0.3f, "", "", 0.0f, "Queen Larva\n Food: 4\n Growth: 0.3"},
        {"a soldier larva", 2.0f, 0.45000002f, "", "", 0.0f, "Soldier Larva\n Food: 2\n Growth: 0.45"},
        {"a worker larva, growth below 0", 1.5f, -0.2f, "", "", 0.0f, "Ant Larva\n Food: 1.5\n Growth: 0"},
        {"an apple piece", std::nullopt, std::nullopt, "Apple piece", "default", 0.25f, "Apple piece\n Energy:  0.25"},
        {"a piece of dirt", std::nullopt, std::nullopt, "Dirt", "dirt", 0.0f, "Dirt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grabable_Object& g = c.larva_food ? larva(*c.larva_food, *c.larva_growth) : piece(c.name, c.type, c.energy);
        panel.show_object_info(g);
        EXPECT_EQ(panel.txt->text, c.text);
    }
}

TEST_F(ObjectPanel, ShowsTheIconAndHidesTheImageOfAnObjectWithout) {
    ui::Image& icon = scene.create("Berry Icon").add<ui::Image>();
    icon.picture = "berry";
    icon.color = {0.5f, 0.1f, 0.6f, 1.0f};
    Grabable_Object& berry = piece("Berry", "default", 0.3f);
    berry.icon = &icon;
    panel.show_object_info(berry);
    EXPECT_EQ(panel.img->picture, "berry");
    EXPECT_EQ(panel.img->color, icon.color);
    EXPECT_TRUE(panel.img->object().active_self());

    // The berry has left the image active, so this passes only if the panel itself switches it off
    // for an object without an icon.
    panel.show_object_info(piece("Dirt", "dirt", 0.0f));
    EXPECT_FALSE(panel.img->object().active_self()) << "no berry picture beside the dirt";
}

}  // namespace
}  // namespace fm::test
