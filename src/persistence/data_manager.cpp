/*
 * Names, writes and reads saved games. Saving builds the whole text in memory and then writes it
 * through the data folder; loading reads the file, demands a valid header and applies the records
 * one by one. save_game_path is shared state: start() sets it, save_game may replace it, and the
 * reload of the nest's pieces reads the file it names. Saving is refused while the world or the
 * nest's built pieces are under construction, so a half-built state does not overwrite a file.
 * Failures are logged and reported through the return value.
 */
#include "persistence/data_manager.hpp"

#include <filesystem>
#include <stdexcept>

#include "engine/data_folder.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "frontend/game_info.hpp"
#include "persistence/loader.hpp"
#include "persistence/save_line.hpp"

namespace fm {

namespace {

// Save names are shown in the save list, so they must be text: well-formed UTF-8.
bool is_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length of the sequence: 0xC3 shifted right by 5
        // is 0x6, so two bytes. Length 0 marks a byte that cannot start a character, such as a
        // stray continuation byte.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xe  ? 3
                                   : (lead >> 3) == 0x1e ? 4
                                                         : 0;
        // A sequence cut off by the end of the text is refused here, which also keeps the loop
        // below within bounds.
        if (length == 0 || i + length > text.size()) return false;
        // Each following byte must have 10 as its top two bits.
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += length;
    }
    return true;
}

}  // namespace

void Data_Manager::start() {
    save_game_path = save_game_name + ".dat";
    check_saves();
}

void Data_Manager::check_saves() const {
    for (const std::string& name : engine().data().list("savegame.dat")) engine().log().info("save: " + name);
}

// Returns the file name, or nothing with the reason in why; on success why is left untouched.
std::optional<std::string> Data_Manager::file_name_of_game(std::string_view game_name, std::string& why) {
    if (game_name.empty()) {
        why = "a game name cannot be empty";
        return std::nullopt;
    }
    if (game_name.size() > max_game_name_bytes) {
        why = "a game name may have at most " + std::to_string(max_game_name_bytes) + " bytes";
        return std::nullopt;
    }
    // The bytes are taken as unsigned: where char is signed, those of multi-byte characters would
    // be negative and pass for control characters.
    for (unsigned char c : game_name) {
        if (c < 0x20 || c == 0x7f) {
            why = "a game name cannot hold control characters";
            return std::nullopt;
        }
    }
    if (game_name.find_first_of("/\\;") != std::string_view::npos) {
        why = "a game name cannot hold '/', '\\' or ';'";
        return std::nullopt;
    }
    if (!is_utf8(game_name)) {
        why = "a game name must be UTF-8 text";
        return std::nullopt;
    }
    // A leading dot hides the file from the save list, and ".." is no name.
    if (game_name.front() == '.') {
        why = "a game name cannot start with '.'";
        return std::nullopt;
    }
    return std::string(game_name) + std::string(save_suffix);
}

bool Data_Manager::save_game(std::string_view) {
    // A path given by Game_Info replaces save_game_path for later saves and reloads as well. Only
    // its last component is kept, so the save goes to the data folder wherever the game was loaded
    // from.
    if (SceneObject* o = scene().find("Game_Info", true))
        if (auto* info = o->get<Game_Info>(); info && !info->save_path.empty())
            save_game_path = std::filesystem::path(info->save_path).filename().string();
    return save_game_to(save_game_path);
}

bool Data_Manager::save_game_to(std::string_view file_name) {
    Log& log = engine().log();
    // Before the builder has run there is no colony to save, and saving would replace a good
    // file with an empty world.
    if (generator && !generator->world_built) {
        // A scene without a generator passes this test, as there is no world to wait for.
        log.error("Save Error: the world is still being built");
        return false;
    }
    if (rebuilding_nest_) {
        // The file written when the pieces were taken away holds them; keep it.
        log.error("Save Error: the nest's built pieces are being rebuilt");
        return false;
    }
    std::string text;
    try {
        // An exception while the text is put together ends the save before the write, so the
        // previous file stays as it was.
        text = save_text();
    } catch (const std::exception& e) {
        log.error(std::string("Save Error: ") + e.what());
        return false;
    }
    if (!engine().data().write(file_name, text)) {
        log.error("Save Error: " + std::string(file_name) + " was not written");
        return false;
    }
    return true;
}

std::optional<std::string> Data_Manager::read_save_file(const DataFolder& folder, Log& log, std::string_view path) {
    if (path.find('/') == std::string_view::npos) return folder.read(path, FileKind::save_game);
    // Elsewhere on disk: the same bounded read, in that file's own folder.
    const std::filesystem::path p{std::string(path)};
    // A separate DataFolder leaves the root of the game's own one unchanged.
    DataFolder there(log);
    there.set_root(p.has_parent_path() ? p.parent_path() : std::filesystem::path("/"));
    return there.read(p.filename().string(), FileKind::save_game);
}

bool Data_Manager::load_saved_game(std::string_view save_game_pth) {
    const std::optional<std::string> text = read_save_file(engine().data(), engine().log(), save_game_pth);
    if (!text) {
        engine().log().error("Read Error: the saved game " + std::string(save_game_pth) + " cannot be read");
        return false;
    }
    return load_save_text(*text);
}

bool Data_Manager::load_save_text(std::string_view text) {
    SaveLineReader lines(text);
    const std::optional<std::string_view> first = lines.next();
    const std::optional<SaveHeader> header = first ? SaveHeader::parse(*first) : std::nullopt;
    if (!header) {
        engine().log().error("Read Error: the saved game's first line is no header");
        return false;
    }
    // The mode is taken over only once the header has parsed; a text without one changes nothing
    // here.
    is_sandbox_mode = header->sandbox;
    std::size_t line_number = 1, built = 0;
    while (const std::optional<std::string_view> line = lines.next()) {
        ++line_number;
        const SaveRecord record(*line);
        // Past the bound the loop goes on, unlike in rebuild_nest_pieces, because later records
        // that build no object must still be read.
        if (!within_built_bound(record, line_number, built)) continue;
        // A field error costs only its own record: it is logged and the next line is read.
        try {
            read_record(record);
        } catch (const SaveFieldError& e) {
            engine().log().error("Read Error: line " + std::to_string(line_number) + ": " + e.what());
        }
    }
    // True means that the header was accepted, even if some records were skipped.
    return true;
}

bool Data_Manager::within_built_bound(const SaveRecord& record, std::size_t line_number, std::size_t& built) {
    // The order of the tests matters: a record that builds nothing returns before built is
    // incremented and does not use up the bound. The caller owns the counter and starts it at 0
    // for each file.
    if (!builds_an_object(record.tag()) || ++built <= max_built_records) return true;
    // The count equals the bound plus one exactly once per file, so the error is logged for the
    // first surplus record and the others are dropped silently.
    if (built == max_built_records + 1)
        engine().log().error("Read Error: line " + std::to_string(line_number) + ": the saved game has more than " +
                             std::to_string(max_built_records) +
                             " records that build objects; the ones from here on are not built");
    return false;
}

std::int32_t Data_Manager::read_ant_species(std::string_view save_game_pth) const {
    const std::optional<std::string> text = read_save_file(engine().data(), engine().log(), save_game_pth);
    // An unreadable file and one without a first line give the same answer, unknown_scene, so the
    // caller needs no separate error path.
    if (!text) return SaveHeader::unknown_scene;
    const std::optional<std::string_view> header = SaveLineReader(*text).next();
    return header ? SaveHeader::scene_of(*header) : SaveHeader::unknown_scene;
}

std::string Data_Manager::read_version_species(std::string_view save_game_pth) const {
    const std::optional<std::string> text = read_save_file(engine().data(), engine().log(), save_game_pth);
    const std::optional<std::string_view> header = text ? SaveLineReader(*text).next() : std::nullopt;
    // A file that cannot be read, or has no first line, also counts as "old".
    return header ? SaveHeader::version_of(*header) : "old";
}

}  // namespace fm
