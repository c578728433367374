/*
 * Creates a virtual joystick through SDL and keeps it open in file globals, so that tests can feed
 * it input and read back the rumbles sent to it. Attaching takes one reference on SDL's joystick
 * subsystem, which a failed attach or the later detach gives back. The setters and the GUID query
 * use the open handle, so they belong between a successful attach and the detach.
 */
#include "tests/support/virtual_pad.h"

#include <SDL.h>

static_assert(kPadAxisLeftX == SDL_CONTROLLER_AXIS_LEFTX &&
              kPadAxisLeftY == SDL_CONTROLLER_AXIS_LEFTY &&
              kPadAxisRightX == SDL_CONTROLLER_AXIS_RIGHTX);
static_assert(kPadButtonA == SDL_CONTROLLER_BUTTON_A && kPadButtonB == SDL_CONTROLLER_BUTTON_B &&
              kPadButtonX == SDL_CONTROLLER_BUTTON_X && kPadButtonY == SDL_CONTROLLER_BUTTON_Y &&
              kPadButtonBack == SDL_CONTROLLER_BUTTON_BACK &&
              kPadButtonStart == SDL_CONTROLLER_BUTTON_START &&
              kPadButtonLeftShoulder == SDL_CONTROLLER_BUTTON_LEFTSHOULDER &&
              kPadButtonDpadUp == SDL_CONTROLLER_BUTTON_DPAD_UP);

namespace {

SDL_Joystick* g_device = nullptr;
SDL_JoystickID g_instance = -1;
std::vector<RumbleRequest> g_rumbles;

// SDL calls this back for a rumble on the device; returning 0 reports success, where -1 would make
// the rumble look unsupported.
int SDLCALL RecordRumble(void*, Uint16 low, Uint16 high) {
    g_rumbles.push_back({low, high});
    return 0;
}

} // namespace

bool VirtualDeviceAttach(VirtualDeviceKind kind) {
    VirtualDeviceDetach();
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        return false;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    if (kind == VirtualDeviceKind::Pad) {
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Skimflare test pad";
    } else {
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 4;
        desc.nbuttons = 8;
        desc.nhats = 1;
        // A vendor and product of its own give it a GUID that a mapping line can name.
        desc.vendor_id = 0x1234;
        desc.product_id = 0x5678;
        desc.name = "Skimflare test stick";
    }
    desc.Rumble = RecordRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return false;
    }
    g_device = SDL_JoystickOpen(index);
    if (g_device == nullptr) {
        SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return false;
    }
    g_instance = SDL_JoystickInstanceID(g_device);
    // The log is emptied here and not on detach, so a test can still read it after unplugging.
    g_rumbles.clear();
    return true;
}

void VirtualDeviceDetach() {
    if (g_device == nullptr) {
        return;
    }
    // Detaching takes a device index, which shifts as other devices come and go, so the current
    // index is looked up from the fixed instance id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == g_instance) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
    SDL_JoystickClose(g_device);
    g_device = nullptr;
    g_instance = -1;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// SDL passes the value on at its next joystick update, not at once.
void VirtualDeviceSetAxis(int axis, int16_t value) {
    SDL_JoystickSetVirtualAxis(g_device, axis, value);
}

void VirtualDeviceSetButton(int button, bool down) {
    SDL_JoystickSetVirtualButton(g_device, button, down ? 1 : 0);
}

std::string VirtualDeviceGuid() {
    // 32 hex digits and the terminator.
    char text[33] = "";
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(g_device), text, sizeof text);
    return text;
}

std::vector<RumbleRequest> VirtualDeviceRumbles() {
    return g_rumbles;
}
