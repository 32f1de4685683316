/*
 * Writes the Motif hints property on a window over Qt's own X11 connection. It looks up the
 * property's atom, fills in the hints and replaces the value that was there; without X11, or when
 * the lookup gets no reply, the property is left as it was.
 */
#include "WindowBorder.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The Motif window manager hints, as window managers read them.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
constexpr std::uint32_t kFuncMove = 1u << 2;
constexpr std::uint32_t kFuncMinimize = 1u << 3;
constexpr std::uint32_t kFuncMaximize = 1u << 4;
constexpr std::uint32_t kFuncClose = 1u << 5;
constexpr std::uint32_t kDecorBorder = 1u << 1;
constexpr std::uint32_t kDecorTitle = 1u << 3;
constexpr std::uint32_t kDecorMenu = 1u << 4;
constexpr std::uint32_t kDecorMinimize = 1u << 5;
constexpr std::uint32_t kDecorMaximize = 1u << 6;

// Five 32-bit fields, sent as they lie in memory; their number and size must match the 5 and 32
// given to xcb_change_property().
struct MotifHints {
    std::uint32_t flags, functions, decorations;
    std::int32_t inputMode;
    std::uint32_t status;
};

} // namespace

void SetSingleLineBorder(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    xcb_connection_t* connection = x11->connection();
    static const char kAtom[] = "_MOTIF_WM_HINTS";
    // The 0 lets the server create the atom if it does not exist yet. The reply is allocated by
    // xcb and belongs to this function.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(kAtom), kAtom), nullptr);
    if (atom == nullptr)
        return;
    // Resizing is refused by leaving it out: bit 1 of the functions and bit 2 of the decorations
    // stay clear, which gives 60 and 122.
    const MotifHints hints{
        kHintsFunctions | kHintsDecorations, kFuncMove | kFuncMinimize | kFuncMaximize | kFuncClose,
        kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize | kDecorMaximize, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), atom->atom, atom->atom, 32, 5,
                        &hints);
    // xcb buffers its requests; the flush sends this one now.
    xcb_flush(connection);
    std::free(atom);
}
