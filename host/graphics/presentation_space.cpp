/*
 * Owns the presentation spaces and finds the surface that a space draws on. The table holds
 * pointers to separate heap objects, so a PresentationSpace pointer stays valid while the table
 * grows, until its handle is removed.
 */
#include "host/graphics/presentation_space.h"

#include <memory>
#include <vector>

#include "host/graphics/gpi_error.h"
#include "host/graphics/graphics.h"
#include "host/window/surface.h"

namespace host::gfx {

namespace {

// Slot i holds handle i + 1.
std::vector<std::unique_ptr<PresentationSpace>> &Table() {
    static std::vector<std::unique_ptr<PresentationSpace>> table;
    return table;
}

}  // namespace

// Callers need to test only image: hwnd and clip are filled in after a usable store has been
// found.
Surface SurfaceOf(const PresentationSpace &ps) {
    Surface surface;
    if (ps.hwnd == NULLHANDLE) {
        return surface;
    }
    surface.image = BackingStore(ps.hwnd);
    if (surface.image == nullptr || surface.image->isNull()) {
        surface.image = nullptr;
        return surface;
    }
    surface.hwnd = ps.hwnd;
    surface.clip = PaintClip(ps.hwnd);
    return surface;
}

HPS AddPresentationSpace(HWND hwnd, HDC hdc) {
    auto &table = Table();
    auto ps = std::make_unique<PresentationSpace>();
    ps->hwnd = hwnd;
    ps->hdc = hdc;
    // The first free slot is taken before the table grows: with handles 1 to 3 in use and 2
    // removed, the next one is 2.
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i]) {
            table[i] = std::move(ps);
            return static_cast<HPS>(i + 1);
        }
    }
    table.push_back(std::move(ps));
    return static_cast<HPS>(table.size());
}

PresentationSpace *FindPresentationSpace(HPS hps) {
    auto &table = Table();
    // Handle 0 must be refused before hps - 1 is formed. A removed handle passes this test but
    // finds an empty slot, which also gives nullptr.
    if (hps == NULLHANDLE || hps > table.size()) {
        return nullptr;
    }
    return table[hps - 1].get();
}

bool RemovePresentationSpace(HPS hps) {
    if (FindPresentationSpace(hps) == nullptr) {
        return false;
    }
    // The slot is emptied, not erased, so that later handles keep their index.
    Table()[hps - 1].reset();
    return true;
}

PresentationSpace *ResolvePresentationSpace(HPS hps) {
    PresentationSpace *ps = FindPresentationSpace(hps);
    if (ps == nullptr) {
        RecordGpiError(PMERR_INV_HPS);
    }
    return ps;
}

}  // namespace host::gfx
