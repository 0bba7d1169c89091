/*
 * Walks a fixed table and, for each row, builds one tinted image under a hidden shelf object, then
 * hands it to the grabbables whose piece_name equals the row's name.
 */
#include "content/player/piece_icons.hpp"

#include <string_view>

#include "engine/scene.hpp"
#include "engine/ui/image.hpp"
#include "world/grabable_object.hpp"

namespace fm::content {

namespace {

struct PieceIcon {
    std::string_view piece_name, picture;
    Color color;
};

constexpr PieceIcon icons[] = {
    {"Apple piece", "apple_piece", {0.86f, 0.16f, 0.10f, 1.0f}},
    {"Berry", "berry", {0.46f, 0.12f, 0.52f, 1.0f}},
    {"Insect protein", "insect_protein", {0.62f, 0.42f, 0.20f, 1.0f}},
    {"Ant Larva", "ant_larva", {0.95f, 0.92f, 0.80f, 1.0f}},
    {"Ant Egg", "ant_egg", {0.99f, 0.98f, 0.92f, 1.0f}},
    {"Dirt", "dirt", {0.45f, 0.32f, 0.20f, 1.0f}},
};

}  // namespace

void give_piece_icons(SceneObject& canvas) {
    Scene& scene = canvas.scene();
    SceneObject& shelf = scene.create("Piece Icons", &canvas);
    shelf.set_active(false);
    for (const PieceIcon& icon : icons) {
        ui::Image& image = scene.create(std::string(icon.picture), &shelf).add<ui::Image>();
        image.picture = std::string(icon.picture);
        image.color = icon.color;
        // Only grabbables that exist by now are reached, so the dirt template, for one, must be
        // created first. The match is exact, case included, and an icon already set is kept.
        for (Grabable_Object* g : scene.find_components<Grabable_Object>(true))
            if (!g->icon && g->piece_name == icon.piece_name) g->icon = &image;
    }
}

}  // namespace fm::content
