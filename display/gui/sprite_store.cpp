/*
 * Maps sprite roles to compiled-in PNG resources and keeps one picture per role. resource_number
 * shifts a role by 100 for each window-size step above 1, resource_picture registers the resources
 * once and loads ":/sprites/N.png" as RGB32, and SpriteStore::load fills its fixed array of 100
 * slots so sprite() can hand out a pointer, or nullptr for an empty slot. key_transparent turns
 * pixels of one colour key into fully transparent ones.
 */
#include "display/gui/sprite_store.h"

#include <QString>

// Resources of a static library are registered by hand, once.
static void register_sprite_resources() {
    // The function-local static runs the lambda only on the first call, so the resources are
    // registered once however often pictures are loaded.
    static const bool done = [] {
        Q_INIT_RESOURCE(mandibax_sprites);
        return true;
    }();
    (void)done;
}

namespace mandibax {
namespace {

constexpr int kCatalogue[] = {
    28, 29, 30, 2,  3,  31, 27, 32,  // unit, shield down, frames A and B
    41, 42, 43, 44, 51, 52, 53, 54,  // unit, shield up
    94, 95, 96, 97,                  // turning diagonals
    34, 33, 35, 10, 36, 91,          // scans
    11, 12, 13, 14, 17, 18, 19, 20,  // shells and missiles
    86, 15, 89, 90, 1,               // grenade and blasts
    22, 16, 98, 99, 92, 93,          // mine, flags, thermometer, node target
};
constexpr int kMapPictures[] = {87, 88, 5, 4, 8, 9, 7, 6, 24, 25, 23, 26, 16, 22, 21, 40};
constexpr int kThreeByThree[] = {91, 89, 90, 1, 93};

}  // namespace

std::span<const int> catalogue_roles() { return kCatalogue; }
std::span<const int> map_picture_roles() { return kMapPictures; }

bool is_three_by_three(int role) {
    for (int r : kThreeByThree)
        if (r == role) return true;
    return false;
}

int resource_number(int role, int windowSize) {
    // A window size outside 1..3 falls back to the small set. For example, role 28 at size 3 gives
    // 228, and at size 0 gives 28.
    if (windowSize < 1 || windowSize > 3) windowSize = 1;
    return role + 100 * (windowSize - 1);
}

QImage resource_picture(int number) {
    register_sprite_resources();
    QImage picture(QStringLiteral(":/sprites/%1.png").arg(number));
    // A missing resource stays a null image; every loaded one is converted to RGB32, so all
    // pictures share one pixel format.
    return picture.isNull() ? picture : picture.convertToFormat(QImage::Format_RGB32);
}

QImage key_transparent(const QImage& sprite, QRgb key) {
    QImage out = sprite.convertToFormat(QImage::Format_ARGB32);
    // The key and each pixel are both forced opaque before the comparison, so only the RGB part
    // has to match; a matching pixel becomes 0, which is transparent black.
    key |= 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == key) line[x] = 0;
    }
    return out;
}

void SpriteStore::load(std::span<const int> roles, int windowSize) {
    // Roles outside 0..99 are skipped. A role whose resource is missing is still replaced, by a
    // null image, and sprite() then reports it as absent.
    for (int role : roles)
        if (role >= 0 && role < kRoleLimit) sprites_[role] = resource_picture(resource_number(role, windowSize));
}

void SpriteStore::clear() {
    for (QImage& s : sprites_) s = QImage();
}

const QImage* SpriteStore::sprite(int role) const {
    // The pointer refers into the store's own array, so a later load or clear of that role changes
    // what it shows.
    if (role < 0 || role >= kRoleLimit || sprites_[role].isNull()) return nullptr;
    return &sprites_[role];
}

}  // namespace mandibax
