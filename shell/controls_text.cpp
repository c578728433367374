/*
 * Builds the controls text afresh from the bindings it is given, so a rebound key appears under
 * its new name. The mouse, pad, Alt and quit controls are fixed words, to be edited by hand when
 * those controls change.
 */
#include "shell/controls_text.h"

#include "platform/keymap.h"

namespace {

// SDL's name of a bound key, or a mark that the binding names no key at all.
std::string Name(uint32_t virtualKey) {
    const std::string name = KeyNameOfVirtualKey(virtualKey);
    // An empty name would leave a gap such as " / Right: turn".
    return name.empty() ? "(none)" : name;
}

} // namespace

std::string ControlsText(const KeyBindings& keys) {
    std::string text;
    text += "Mouse left / right: turn; up / down: drive forward / back\n";
    text += Name(keys.turnLeft) + " / " + Name(keys.turnRight) + ": turn left / right\n";
    text += Name(keys.forward) + " / " + Name(keys.back) + ": drive forward / back\n";
    text += Name(keys.kick) + ", left button: start the round; kick the ball\n";
    text += Name(keys.pause) + ": pause and go on\n";
    text += Name(keys.mute) + ": mute; " + Name(keys.volumeDown) + " / " + Name(keys.volumeUp) +
            ": volume down / up\n";
    text += "Alt+Enter: full screen or a window\n";
    text += "Alt+/: About; " + Name(keys.help) + ": these controls\n";
    text += "Game pad: left stick drives, A B X Y kick, Start pauses\n";
    // The last line ends without a newline.
    text += "Q, Escape: quit at once";
    return text;
}
