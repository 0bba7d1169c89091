// The front end on the game's own scenes: the starter, the main menu's forms and save list, the
// species picker, and the scene the menu goes to.

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.hpp"
#include "engine/fixture.hpp"
#include "engine/ui/ui_actions.hpp"
#include "frontend/ant_selector.hpp"
#include "frontend/game_info.hpp"
#include "frontend/game_manager.hpp"
#include "frontend/scene_manager.hpp"
#include "frontend/ui_controller.hpp"

namespace fm {
namespace {

// Drives the game's own registered scenes as a player would: a test writes save files into the
// engine's data folder, opens the menu, presses and fills controls by object name, and then reads
// the screen name, the shared record or the pending scene. The helpers look objects up afresh on
// each call, because loading a scene replaces the objects of the one before. Files have to be
// written before open_menu(), whose set-up reads the folder to fill the save list.
struct Menu : test::EngineFixture, ::testing::Test {
    void SetUp() override { content::register_scenes(engine.scenes()); }

    // Opens the menu and lets its set-up run.
    UI_Controller& open_menu() {
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(engine.load_scene_now(content::menu_scene));
        frames(2);
        // The controller belongs to the scene just loaded, so a test that opens the menu again
        // must take the new reference.
        return *scene.find_component<UI_Controller>();
    }
    // The second argument lets find() return inactive objects as well; shown() relies on the same
    // thing to tell hidden from visible.
    Game_Info& record() { return *scene.find("Game_Info", true)->get<Game_Info>(); }
    // An object that is absent, and one under an inactive parent, both count as not shown, so
    // names in negative checks must match the scene's exactly.
    bool shown(const char* name) const {
        const SceneObject* o = scene.find(name, true);
        return o && o->active_in_hierarchy();
    }
    // A failed ASSERT leaves only this helper: the test goes on, with the failure recorded under
    // the button's name.
    void press(const char* name) { ASSERT_TRUE(ui::press(scene, name)) << name; }
    void type_name(const std::string& name) {
        ui::InputField* field = scene.find("Game Name Field", true)->get<ui::InputField>();
        field->set_text(name);
    }
    void choose(const char* dropdown, int index) { ASSERT_TRUE(ui::choose(*scene.find(dropdown)->get<ui::Dropdown>(), index)); }
    // The default text is a header whose first field, 3, names a playable scene, so such a file
    // can be listed, chosen and started.
    void save_file(const std::string& name, const std::string& text = "3;0;new\n") { ASSERT_TRUE(engine.data().write(name, text)); }
    std::string path_of(const std::string& file) { return engine.data().root().string() + "/" + file; }
};

TEST(SceneFlow, ASavedGamesHeaderIndexMapsToItsScene) {
    // Pairs of header index and expected scene: 1 becomes 2, 8 becomes 7 and 9 becomes 8, while 0,
    // 2, 3 and 7 stay as they are.
    const std::pair<int, int> cases[] = {{3, 3}, {9, 8}, {1, 2}, {2, 2}, {7, 7}, {8, 7}, {0, 0}};
    for (auto [index, scene] : cases) EXPECT_EQ(Scene_Manager::scene_of_saved_index(index), scene) << index;
}

TEST_F(Menu, TheStarterOpensTheMenuHalfASecondIn) {
    ASSERT_TRUE(engine.load_scene_now(content::starter_scene));
    // 0.45 s is just short of the half second and the next 0.1 s goes just past it, so a switch
    // that comes too early fails as well as one that comes too late.
    seconds(0.45);
    EXPECT_EQ(scene.index(), content::starter_scene);
    seconds(0.1);
    EXPECT_EQ(scene.index(), content::menu_scene);
}

TEST_F(Menu, EachVisitCountsOneLaunch) {
    open_menu();
    EXPECT_EQ(engine.preferences().get_int(GameManager::counter_key), 1);
    // The count is kept in the preferences, not in the scene, so it carries over from the first
    // visit to the second.
    open_menu();
    EXPECT_EQ(engine.preferences().get_int(GameManager::counter_key), 2);
}

TEST_F(Menu, AnEmptyFolderOpensTheNewGameForm) {
    open_menu();
    press("Play Button");
    EXPECT_TRUE(shown("New Game Panel"));
    EXPECT_FALSE(shown("Saved Games Panel"));
}

TEST_F(Menu, ANameThatCannotBeAFileStartsNothing) {
    // Empty, blank and path-like names: the info box says why, the record and the screen stay.
    for (const char* name : {"", "   ", "../up", "a/b", ".hidden"}) {
        UI_Controller& ui = open_menu();
        // A marker value: if a refused name touched the record, the path would no longer read
        // "kept".
        record().save_path = "kept";
        press("Play Button");
        type_name(name);
        press("Start New Game Button");
        EXPECT_TRUE(shown("Info Box")) << '"' << name << '"';
        EXPECT_EQ(record().save_path, "kept") << name;
        EXPECT_EQ(ui.current_screen(), "message");
        EXPECT_FALSE(shown("Species Canvas"));
        // The message lies on top of the form, so closing it leads back to the form and not to the
        // start panel.
        press("Info OK Button");
        EXPECT_EQ(ui.current_screen(), "new game");
    }
    EXPECT_TRUE(engine.data().list("savegame.dat").empty());
}

TEST_F(Menu, TheFormFillsTheRecordAndOpensTheSpeciesPicker) {
    open_menu();
    press("Play Button");
    type_name("  Hill  ");
    choose("Game Mode", 1);
    choose("World Size", 3);
    press("Start New Game Button");
    const Game_Info& info = record();
    EXPECT_TRUE(info.new_game);
    EXPECT_EQ(info.mode, 1);
    EXPECT_EQ(info.size, 3);
    EXPECT_EQ(info.save_path, path_of("Hill_savegame.dat")) << "the blanks around a name are dropped";
    EXPECT_TRUE(shown("Species Canvas"));
    EXPECT_FALSE(shown("Menu Canvas"));

    // Back leaves the record as it was; the third species plays in scene 4.
    press("Species Back Button");
    EXPECT_TRUE(shown("Menu Canvas"));
    EXPECT_EQ(record().save_path, path_of("Hill_savegame.dat"));
    // The form still holds the name, and no overwrite question comes up, since filling the form
    // has written only the record and no file.
    press("Start New Game Button");
    press("Next Species");
    press("Next Species");
    press("Species Start Button");
    // The start button only requests the scene; the menu is still the loaded one here. Two steps
    // from species 0 give species 2.
    EXPECT_EQ(engine.pending_scene(), content::game_scene_of_species(2));
}

TEST_F(Menu, AnExistingNameIsReplacedOnlyWhenThePlayerAgrees) {
    save_file("Hill_savegame.dat");
    UI_Controller& ui = open_menu();
    press("Play Button");
    // With a saved game in the folder the play button opens the save list, so the form is one
    // press further than with an empty folder.
    press("New Game Button");
    type_name("Hill");
    press("Start New Game Button");
    EXPECT_EQ(ui.current_screen(), "overwrite question");
    EXPECT_FALSE(shown("Species Canvas"));
    press("Overwrite No Button");
    EXPECT_EQ(ui.current_screen(), "new game");
    // The refused question left the name in the field, so the same question comes up again without
    // typing.
    press("Start New Game Button");
    press("Overwrite Yes Button");
    EXPECT_TRUE(shown("Species Canvas"));
    EXPECT_TRUE(record().new_game);
}

TEST_F(Menu, NewGamePathKeepsThePathOfAnEmptyName) {
    UI_Controller& ui = open_menu();
    record().save_path = "earlier";
    record().new_game = false;
    type_name("");
    ui.new_game_path();
    EXPECT_EQ(record().save_path, "earlier");
    // Only the path depends on the name; the record is marked as a new game even when the name is
    // empty.
    EXPECT_TRUE(record().new_game);
}

TEST_F(Menu, TheSaveListShowsEveryFileAndMarksTheChosenOne) {
    save_file("a_savegame.dat");
    save_file("b_savegame.dat");
    // Without the underscore the ending is not cut off, so this file is listed under its full
    // name, while a_savegame.dat shows as "a". The text file below is not listed at all.
    save_file("oldsavegame.dat");
    save_file("notes.txt");
    UI_Controller& ui = open_menu();
    ui.check_saves();  // twice in a row: the old entries go
    frames();
    SceneObject& list = *scene.find("Save List");
    ASSERT_EQ(list.transform().children().size(), 4u) << "the template and one entry per file";
    const char* shown_names[] = {"a", "b", "oldsavegame.dat"};
    // Child 0 is the template, so the entries for the files are children 1 to 3.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(list.transform().children()[k]->object().get_in_children<ui::Text>()->text, shown_names[k - 1]);

    press("Play Button");
    EXPECT_EQ(ui.current_screen(), "saves");
    EXPECT_FALSE(scene.find("Play Saved Game Button")->get<ui::Button>()->usable()) << "nothing is chosen yet";
    press("Save Slot b");
    EXPECT_EQ(list.transform().children()[2]->object().get<ui::Button>()->color, Color::green());
    EXPECT_EQ(list.transform().children()[1]->object().get<ui::Button>()->color, ui.btn_color);
    EXPECT_EQ(ui.txt_selected_game->text, "Play b");
    EXPECT_EQ(record().save_path, path_of("b_savegame.dat"));
    EXPECT_FALSE(record().new_game);
    // Choosing another entry must give the earlier one its plain colour back, so that one entry at
    // most is marked.
    press("Save Slot a");
    EXPECT_EQ(list.transform().children()[2]->object().get<ui::Button>()->color, ui.btn_color);
}

TEST_F(Menu, ALongListShowsAPageOfSavesAtATime) {
    for (int i = 0; i < 10; ++i) save_file("game" + std::to_string(i) + "_savegame.dat");
    UI_Controller& ui = open_menu();
    press("Play Button");
    // Only active children are named, which leaves out the template and the entries of the other
    // page. Ten files make a page of eight and a page of two.
    const auto entries_shown = [&] {
        std::string names;
        for (Transform* t : scene.find("Save List")->transform().children())
            if (t->object().active_self()) names += t->object().get_in_children<ui::Text>()->text + " ";
        return names;
    };
    EXPECT_EQ(entries_shown(), "game0 game1 game2 game3 game4 game5 game6 game7 ");
    EXPECT_FALSE(ui.prev_page->usable());
    press("Next Saves");
    frames();  // the entries shown now start
    EXPECT_EQ(entries_shown(), "game8 game9 ");
    EXPECT_FALSE(ui.next_page->usable());
    press("Save Slot game9");
    EXPECT_EQ(record().save_path, path_of("game9_savegame.dat")) << "an entry's number counts across the pages";
    press("Previous Saves");
    EXPECT_EQ(entries_shown(), "game0 game1 game2 game3 game4 game5 game6 game7 ");
}

TEST_F(Menu, DeletingAsksFirstAndTheLastDeletionLeavesTheForm) {
    save_file("only_savegame.dat");
    UI_Controller& ui = open_menu();
    press("Play Button");
    press("Save Slot only");
    press("Delete Save Button");
    EXPECT_EQ(ui.current_screen(), "delete question");
    press("Delete No Button");
    EXPECT_TRUE(engine.data().exists("only_savegame.dat"));
    // Answering no keeps the entry chosen, so the delete button works again without another press
    // on the slot.
    press("Delete Save Button");
    press("Delete Yes Button");
    frames();
    EXPECT_FALSE(engine.data().exists("only_savegame.dat"));
    EXPECT_TRUE(shown("New Game Panel"));
    EXPECT_FALSE(shown("Saved Games Panel"));
    // The list panel is hidden by now, so the button has to be looked up among inactive objects
    // too.
    EXPECT_FALSE(scene.find("Play Saved Game Button", true)->get<ui::Button>()->interactable) << "the deleted game is not chosen";
}

TEST_F(Menu, ASavedGameGoesToTheSceneItsHeaderNamesOrStaysWithAMessage) {
    struct Case {
        const char* file;
        // Header 1 leads to scene 2 by the index mapping. Header 9 has a mapping too, yet here it
        // ends in a message, as do a line that is no header and an empty file.
        const char* text;
        int scene;  // -1: stays in the menu
    } cases[] = {{"three_savegame.dat", "3;0;new\n", 3},
                 {"one_savegame.dat", "1;0;new\n", 2},
                 {"nine_savegame.dat", "9;0;new\n", -1},
                 {"junk_savegame.dat", "not a header\n", -1},
                 {"empty_savegame.dat", "", -1}};
    for (const Case& c : cases) save_file(c.file, c.text);
    for (const Case& c : cases) {
        // Loading the menu afresh also drops the scene requested by the case before; otherwise the
        // cases that stay in the menu would still find one pending.
        UI_Controller& ui = open_menu();
        press("Play Button");
        press(("Save Slot " + UI_Controller::shown_name(c.file)).c_str());
        press("Play Saved Game Button");
        if (c.scene < 0) {
            EXPECT_FALSE(engine.pending_scene()) << c.file;
            EXPECT_EQ(ui.current_screen(), "message") << c.file;
        } else {
            EXPECT_EQ(engine.pending_scene(), c.scene) << c.file;
        }
    }
}

TEST_F(Menu, EscapeGoesBackOneScreenAtATime) {
    // The file puts the save list on the way to the form. The name typed below differs from it, so
    // no overwrite question comes between.
    save_file("a_savegame.dat");
    UI_Controller& ui = open_menu();
    press("Play Button");
    press("New Game Button");
    type_name("x");
    press("Start New Game Button");
    const char* way_back[] = {"new game", "saves", "start"};
    EXPECT_EQ(ui.current_screen(), "species");
    for (const char* screen : way_back) {
        EXPECT_TRUE(ui.go_back());
        EXPECT_EQ(ui.current_screen(), screen);
    }
    EXPECT_FALSE(ui.go_back()) << "nothing before the start panel";
}

TEST_F(Menu, AGameThatCouldNotStartIsExplainedInTheMenu) {
    SceneObject& holder = scene.create("Game_Info");
    // Without this the record would go with the old scene when the menu loads, and its message
    // with it.
    holder.set_survives_scene_change(true);
    holder.add<Game_Info>().message = "The saved game could not be loaded.";
    UI_Controller& ui = open_menu();
    EXPECT_EQ(ui.current_screen(), "message");
    EXPECT_EQ(ui.txt_info_box->text, "The saved game could not be loaded.");
    EXPECT_TRUE(record().message.empty()) << "told once";
}

TEST(AntSelector, StepsRoundTheSpecies) {
    test::EngineFixture f;
    Ant_Selector& s = f.scene.create("Picker").add<Ant_Selector>();
    // The objects and their names are parallel lists, and both are filled before the first frame,
    // in which the selector shows entry 0 and hides the rest.
    for (const char* name : {"A", "B", "C"}) {
        s.ant_list.push_back(&f.scene.create(name));
        s.ant_list_name.emplace_back(name);
    }
    ui::Text& label = f.scene.create("Name").add<ui::Text>();
    s.txt_ant_name = &label;
    f.frames();
    EXPECT_EQ(label.text, "A");
    EXPECT_FALSE(s.ant_list[1]->active_self());
    // Stepping back from index 0 wraps round to 2, the last of three; the step forward below wraps
    // from 2 to 0.
    s.prev();
    EXPECT_EQ(s.current_index, 2);
    EXPECT_TRUE(s.ant_list[2]->active_self());
    EXPECT_FALSE(s.ant_list[0]->active_self());
    s.next();
    EXPECT_EQ(s.current_index, 0);
    EXPECT_EQ(label.text, "A");
    EXPECT_FALSE(s.ant_list[2]->active_self());
}

}  // namespace
}  // namespace fm
