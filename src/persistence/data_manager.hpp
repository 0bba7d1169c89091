#pragma once
// Data_Manager: the save manager, on the object named "Saver". It writes the whole world into one
// saved-game file, reads one back record by record into the world builder, reads a file's header
// for the scene flow, rebuilds the built nest pieces after one was deleted, and carries the game's
// sandbox flag.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace fm {

class AntColony;
class ColonyHistory;
class DataFolder;
class FoodSourceGenerator;
class Loader;
class Log;
class Nest_Info;
class Player_Brain;
class SaveLineWriter;
class SaveRecord;

class Data_Manager : public Component {
public:
    static constexpr std::string_view save_suffix = "_savegame.dat";
    // Far below the file system's 255 bytes, and long enough for any name a player types.
    static constexpr std::size_t max_game_name_bytes = 100;

    Ref<Player_Brain> player;
    Ref<AntColony> colony;
    Ref<Nest_Info> nest;
    Ref<FoodSourceGenerator> source_generator;
    Ref<Loader> generator;
    Ref<ColonyHistory> history;
    std::string save_game_name = "savegame";
    // The file in the data folder that save_game writes (saves live in the folder itself).
    std::string save_game_path;
    std::int32_t is_sandbox_mode = 0;
    // The records one saved game may build objects from: many times a large colony after hours
    // of play, and few enough that a damaged or hostile file cannot fill memory or stall the
    // load (the file's own size bound would still let it name millions of eggs).
    std::size_t max_built_records = 100000;

    void start() override;
    // Writes the name of every saved game in the data folder to the log.
    void check_saves() const;

    // The file a typed game name is saved in, or nothing with the reason in `why`: a name must
    // stay one plain, visible file name whose text can also stand in a saved line.
    static std::optional<std::string> file_name_of_game(std::string_view game_name, std::string& why);

    // Writes the world into save_game_path (or the game choice's save path); the argument is not
    // used. False, with "Save Error" in the log, when nothing was saved (also while the builder
    // has not built the world yet, or the nest's built pieces are being rebuilt); an older file
    // then stays.
    bool save_game(std::string_view filename = {});
    bool save_game_to(std::string_view file_name);
    // The whole file: header, then every record of the objects that exist now.
    std::string save_text() const;

    // Reads the saved game at a path (or a file name in the data folder) and rebuilds the world.
    // False when the file cannot be read or its header cannot (nothing is built then).
    bool load_saved_game(std::string_view save_game_pth);
    bool load_save_text(std::string_view text);

    // After a nest piece was deleted: saves, takes the built pieces away and, 0.3 s later, rebuilds
    // them from the file in their saved order (reload_nest_chamber), then re-arms the starting
    // nest's build point. The argument is not used. When the save fails nothing is taken away.
    void reloade_chambers(std::string_view save_game_pth = {});
    // Waits 0.3 s, then rebuilds every "n" record of the file; a line that fails ends it there.
    Routine reload_nest_chamber(std::string save_game_pth);

    // Field 0 of the file's header, the scene index; 1 when the file is missing or empty or the
    // field is not an integer.
    std::int32_t read_ant_species(std::string_view save_game_pth) const;
    // Field 2 of the header, or "old" for a file without one.
    std::string read_version_species(std::string_view save_game_pth) const;

    // A saved game's text by file name in the data folder, or by any other path; bounded like
    // every saved game. Nothing, with the reason in the log, when it cannot be read.
    static std::optional<std::string> read_save_file(const DataFolder& folder, Log& log, std::string_view path);

    // True for the record tags that build an object (ants, brood, food, dirt, walls, waypoints,
    // food sources, nest pieces), the ones max_built_records counts.
    static bool builds_an_object(std::string_view tag);

    // The tag of the colony window's control settings.
    static constexpr std::string_view colony_settings_tag = "ctl";
    // The tag of a look of the colony's history.
    static constexpr std::string_view history_tag = "hist";

private:
    void read_record(const SaveRecord& record);
    // Counts a record that builds an object in `built`; false past max_built_records, which is
    // logged at the first record over it. The load and the nest's rebuild build the same records.
    bool within_built_bound(const SaveRecord& record, std::size_t line_number, std::size_t& built);
    SaveLineWriter colony_settings_record() const;
    void read_colony_settings(const SaveRecord& record);
    Routine send_saved_guards(std::int32_t guards, float range);
    void rebuild_nest_pieces(std::string_view save_game_pth);

    // From the moment the built pieces are taken away until they are back: a save meanwhile
    // would write a nest without them.
    bool rebuilding_nest_ = false;
};

}  // namespace fm
