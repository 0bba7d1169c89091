#pragma once
// Controls_manager: the controls screen of the settings. It lists every action with its key and
// controller button; pressing one of them waits for the key or button the action should take,
// which is kept in the preference store at once. A key another action has, or F11 and F12 (the
// window's own), is not taken: the screen says why and keeps waiting (Escape, or any controller
// button while a key is awaited, gives up). Pairs that share a key through an edited store show
// in red.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "frontend/control_bindings.hpp"

namespace fm {

class InputState;

class Controls_manager : public Component {
public:
    // One per action of control_actions(), in its order.
    std::vector<Ref<ui::Text>> key_texts, pad_texts;
    Ref<ui::Text> status;
    Ref<SceneObject> panel;  // the screen; hidden by close()

    void start() override;

    void listen_key(std::size_t action);
    void listen_pad(std::size_t action);
    bool listening() const { return waiting_.has_value(); }
    // While listening: takes this frame's first key or controller button.
    void capture(const InputState& input);
    void restore_defaults();
    bool shown() const;
    // Back to the settings, giving up a key or button awaited.
    void close();
    const ControlBindings& bindings() const { return bindings_; }

private:
    struct Waiting {
        std::size_t action;
        bool pad;
    };

    void take_key(Key key);
    void take_pad(PadButton button);
    void keep();
    void show();
    void say(const std::string& line);

    ControlBindings bindings_;
    std::optional<Waiting> waiting_;
};

}  // namespace fm
