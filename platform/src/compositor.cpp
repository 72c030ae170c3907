// SPDX-License-Identifier: MIT
#include "compositor.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <dlfcn.h>

#include <cstdint>
#include <cstring>

#include "toolkit.h"

namespace zel::platform {
namespace {

// libwayland-client's stable ABI, the few calls a registry round trip needs. The library is
// opened at run time: Qt's Wayland platform has loaded it already wherever this runs, and the
// program keeps no link to it on X11 desktops.
struct Proxy;
using Connect = Proxy* (*)(const char*);
using Disconnect = void (*)(Proxy*);
using Roundtrip = int (*)(Proxy*);
using MarshalConstructor = Proxy* (*)(Proxy*, std::uint32_t, const void*, ...);
using AddListener = int (*)(Proxy*, void (**)(void), void*);
using Destroy = void (*)(Proxy*);
constexpr std::uint32_t kGetRegistry = 1; // wl_display.get_registry

struct RegistryListener {
    void (*global)(void*, Proxy*, std::uint32_t, const char*, std::uint32_t);
    void (*globalRemove)(void*, Proxy*, std::uint32_t);
};

void noteGlobal(void* found, Proxy*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(found) = true;
}
void ignoreRemoval(void*, Proxy*, std::uint32_t) {}

template <class F> F symbol(void* library, const char* name) {
    return reinterpret_cast<F>(dlsym(library, name));
}

// A connection of our own, so that Qt's stays untouched: the compositor lists its globals
// once and the connection closes.
bool offersDecorations() {
    // A socket handed over in WAYLAND_SOCKET was Qt's to take; connecting again would reach
    // another compositor or none.
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return false;
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return false;
    const auto connect = symbol<Connect>(library, "wl_display_connect");
    const auto disconnect = symbol<Disconnect>(library, "wl_display_disconnect");
    const auto roundtrip = symbol<Roundtrip>(library, "wl_display_roundtrip");
    const auto marshal = symbol<MarshalConstructor>(library, "wl_proxy_marshal_constructor");
    const auto addListener = symbol<AddListener>(library, "wl_proxy_add_listener");
    const auto destroy = symbol<Destroy>(library, "wl_proxy_destroy");
    const void* registryInterface = dlsym(library, "wl_registry_interface");
    bool found = false;
    if (connect && disconnect && roundtrip && marshal && addListener && destroy &&
        registryInterface) {
        if (Proxy* display = connect(nullptr)) {
            static const RegistryListener listener{noteGlobal, ignoreRemoval};
            if (Proxy* registry = marshal(display, kGetRegistry, registryInterface, nullptr)) {
                auto* calls =
                    reinterpret_cast<void (**)(void)>(const_cast<RegistryListener*>(&listener));
                if (addListener(registry, calls, &found) == 0)
                    roundtrip(display);
                destroy(registry);
            }
            disconnect(display);
        }
    }
    dlclose(library);
    return found;
}

} // namespace

bool compositorDecoratesWindows() {
    static const bool decorates =
        onWayland() && offersDecorations();
    return decorates;
}

} // namespace zel::platform
