// The sprite store: one picture per sprite role, taken from the compiled-in
// resources for the size set of a window size. Roles are the small set's
// resource numbers; the medium set adds 100 and the large set 200.
#pragma once

#include <QImage>
#include <QRgb>
#include <array>
#include <span>

namespace mandibax {

constexpr int kFirstUnitSprite = 28;   // shield down, frame A, facing north
constexpr int kBlankFloorPicture = 87;
constexpr int kFollowCamFiller = 300;
constexpr int kFollowCamEmblem = 301;

// Every role of the sprite catalogue, and the pictures the map is drawn with.
std::span<const int> catalogue_roles();
std::span<const int> map_picture_roles();
// True for the roles drawn three cells wide and high.
bool is_three_by_three(int role);

// The resource number of a role in the set of a window size (1..3).
int resource_number(int role, int windowSize);
// A compiled-in picture by resource number; a null image when there is none.
QImage resource_picture(int number);
// The colour key of a sprite set: pixel (1, 1) of the blank-floor picture.
// A copy of `sprite` whose pixels of that colour are transparent.
QImage key_transparent(const QImage& sprite, QRgb key);

class SpriteStore {
public:
    // Loads the given roles for a window size, replacing earlier ones of the
    // same role.
    void load(std::span<const int> roles, int windowSize);
    void clear();
    // The picture of a role, or nullptr when it was not loaded.
    const QImage* sprite(int role) const;

private:
    static constexpr int kRoleLimit = 100;
    std::array<QImage, kRoleLimit> sprites_;
};

}  // namespace mandibax
