#include "shell/unit_viewer.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QPushButton>
#include <map>
#include <vector>

#include "display/gui/sprite_store.h"
#include "display/gui/window_placement.h"
#include "display/gui/twips.h"

namespace mandibax {

namespace {

// A sprite at grid position (x, y) has its top-left corner at (23 x, 22 y).
constexpr int kStepX = 23;
constexpr int kStepY = 22;
constexpr int kLargeSet = 3;   // the 1024x768 sprite set
// Holds the grid (to pixel 321, 219), the captions and the opening text from (1, 200).
constexpr int kPictureWidth = 341;
constexpr int kPictureHeight = 232;
const QColor kTextColour(0, 255, 0);
const QColor kGridColour(255, 0, 0);

// Sprite roles, by their numbers in the small set.
enum Role : int {
    SelfDestructFlash = 1, BeamWest = 10, ShellNorth = 11, HitExplosion = 15, Flag = 16,
    MissileNorth = 17, LandingPod = 21, Mine = 22, UnitNorth = 28, UnitSouth = 30,
    BeamEast = 33, BeamNorth = 34, ScanCircle = 36, ShieldedNorth = 41, Grenade = 86,
    BlastExplosion = 89, Discharge = 90, PerimeterRing = 91, Thermometer = 92, NodeTarget = 93,
    MarkerFlag = 98, QueenFlag = 99,
};

struct Placement {
    int role;
    int x, y;
};

// What a page draws beside its sprites.
enum class Extra { None, RangeLine, DataPort };

struct Page {
    std::vector<Placement> sprites;
    QStringList caption;
    Extra extra = Extra::None;
};

// The compass positions 1..8 around a cell, north first, clockwise.
constexpr int kCompass[9][2] = {{0, 0},  {0, -1}, {1, -1}, {1, 0},  {1, 1},
                                {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};

// Every page has the Zibbit at (7, 7), facing north, unless it says otherwise.
std::vector<Page> make_pages() {
    const Placement unit{UnitNorth, 7, 7};
    auto line = [](int role, int dx, int dy) {
        std::vector<Placement> cells;
        for (int k = 1; k <= 5; ++k) cells.push_back({role, 7 + k * dx, 7 + k * dy});
        return cells;
    };
    auto withUnit = [&](std::vector<Placement> around) {
        around.insert(around.begin(), unit);
        return around;
    };
    std::vector<Page> pages(UnitViewer::kPageCount + 1);
    pages[1] = {{{LandingPod, 7, 7}}, {"Zibbit landing pod."}};
    pages[2] = {{unit}, {"Zibbit, as viewed in battle."}};
    pages[3] = {{unit, {MarkerFlag, 7, 7}}, {"Marked Zibbit is carries", "a red banner."}};
    pages[4] = {{unit, {QueenFlag, 7, 7}}, {"Queen Zibbit carries", "a green banner."}};
    pages[5] = {{{ShieldedNorth, 7, 7}}, {"Zibbit with its shields raised."}};
    pages[6] = {{unit, {Thermometer, 7, 7}}, {"Overheated Zibbit."}};
    // Walking north, the mines left behind on the cells it came from.
    pages[7] = {{unit, {Mine, 7, 8}, {Mine, 7, 9}}, {"Zibbit laying mine."}};
    pages[8] = {withUnit(line(BeamNorth, 0, -1)),
                {"Zibbit executing a 'scan forward' command", "Note that it scans 5 spaces out."}};
    pages[9] = {withUnit(line(BeamWest, -1, 0)),
                {"Zibbit executing a 'scan left' command", "Note that it scans 5 spaces out."}};
    pages[10] = {withUnit(line(BeamEast, 1, 0)),
                 {"Zibbit executing a 'scan right' command", "Note that it scans 5 spaces out."}};
    pages[11] = {{unit, {PerimeterRing, 6, 6}}, {"Zibbit executing a 'scan perimeter' command."}};
    pages[12] = {{unit, {ScanCircle, 6, 6}, {ScanCircle, 8, 6}, {ScanCircle, 8, 8}, {ScanCircle, 6, 8}},
                 {"Zibbit executing a 'corner scan' command."}};
    pages[13] = {{unit, {ScanCircle, 7, 6}, {ScanCircle, 8, 7}, {ScanCircle, 7, 8}, {ScanCircle, 6, 7}},
                 {"Zibbit executing a 'cross scan' command."}};
    for (int n = 1; n <= 8; ++n)
        pages[13 + n] = {{unit, {ScanCircle, 7 + kCompass[n][0], 7 + kCompass[n][1]}},
                         {QString("Zibbit executing a 'scan position %1'").arg(n), "command."}};
    pages[22] = {{unit, {ScanCircle, 11, 3}}, {"Zibbit executing a 'gps scan'", "command."}};
    pages[23] = {{unit, {Flag, 7, 5}}, {"Zibbit looking at a Flag."}};
    // The node's three-by-three target centred two cells north of the Zibbit.
    pages[24] = {{{NodeTarget, 6, 4}, unit}, {"Zibbit standing south of a Strategy Node."}};
    // Back to back with another Zibbit, the data ports touching.
    pages[25] = {{unit, {UnitSouth, 7, 8}},
                 {"Zibbit executing a 'data port'", "attack or resource command."},
                 Extra::DataPort};
    pages[26] = {{unit, {Discharge, 6, 6}}, {"Zibbit executing a 'discharge energy'", "command."}};
    pages[27] = {{unit, {ShellNorth, 7, 6}}, {"Zibbit firing its primary weapon.", "Range shown in red."},
                 Extra::RangeLine};
    pages[28] = {{unit, {MissileNorth, 7, 5}}, {"Zibbit launching a missile."}};
    pages[29] = {{unit, {Grenade, 7, 5}}, {"Zibbit launching a grenade"}};
    pages[30] = {{unit, {SelfDestructFlash, 6, 6}}, {"Zibbit self destructing"}};
    pages[31] = {{unit, {BlastExplosion, 6, 6}}, {"Direct missile or grenade hit on a Zibbit."}};
    // The blast centred on the cell north-east of the Zibbit, which stands in its corner.
    pages[32] = {{{BlastExplosion, 7, 5}, unit},
                 {"Splash damage from a missile or grenade", "hitting a Zibbit."}};
    return pages;
}

const std::vector<Page>& pages() {
    static const std::vector<Page> table = make_pages();
    return table;
}

// The sprites of the large set with their colour key made transparent.
class KeyedSprites {
public:
    KeyedSprites() {
        const QImage first = resource_picture(resource_number(UnitNorth, kLargeSet));
        key_ = first.isNull() ? qRgb(0, 0, 0) : first.pixel(1, 1);
    }
    const QImage& sprite(int role) {
        auto it = sprites_.find(role);
        if (it != sprites_.end()) return it->second;
        QImage image = resource_picture(resource_number(role, kLargeSet)).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((row[x] | 0xFF000000u) == (key_ | 0xFF000000u)) row[x] = 0;
        }
        return sprites_.emplace(role, std::move(image)).first->second;
    }

private:
    QRgb key_;
    std::map<int, QImage> sprites_;
};

KeyedSprites& keyed_sprites() {
    static KeyedSprites sprites;
    return sprites;
}

QFont text_font() {
    QFont font("Liberation Mono");
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(10);
    font.setBold(false);
    return font;
}

// Writes lines of text in the viewer's green from the point (x, y) down. A
// line too long for the picture is set a little narrower rather than cut.
void write_lines(QPainter& p, int x, int y, const QStringList& lines) {
    p.setPen(kTextColour);
    const QFont font = text_font();
    const QFontMetrics metrics(font);
    for (const QString& line : lines) {
        QFont fitted = font;
        const int room = kPictureWidth - x - 1;
        if (int wide = metrics.horizontalAdvance(line); wide > room) fitted.setStretch(100 * room / wide);
        p.setFont(fitted);
        p.drawText(x, y + metrics.ascent(), line);
        y += metrics.height();
    }
}

void draw_grid(QPainter& p) {
    p.setPen(QPen(kGridColour, 1));
    for (int i = 1; i <= 14; ++i) p.drawLine(kStepX * i - 1, 44, kStepX * i - 1, 219);
    for (int i = 2; i <= 10; ++i) p.drawLine(22, kStepY * i - 1, 321, kStepY * i - 1);
}

QPoint cell_centre(int x, int y) {
    return {kStepX * x + 11, kStepY * y + 10};
}

void draw_extra(QPainter& p, Extra extra) {
    switch (extra) {
    case Extra::None: return;
    case Extra::RangeLine: {
        // The shell reaches five cells straight ahead; the shell is drawn over the line.
        p.setPen(QPen(kGridColour, 2));
        p.drawLine(cell_centre(7, 7) - QPoint(0, 11), cell_centre(7, 2) - QPoint(0, 10));
        return;
    }
    case Extra::DataPort: {
        // A spark across the two backs.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 0), 2));
        const QPoint c = cell_centre(7, 7) + QPoint(0, 11);
        const QPoint zigzag[] = {c + QPoint(-7, -3), c + QPoint(-2, 2), c + QPoint(2, -3), c + QPoint(7, 2)};
        p.drawPolyline(zigzag, 4);
        return;
    }
    }
}

}  // namespace

// The black picture area; it shows what the viewer drew last.
class PictureArea : public QWidget {
public:
    PictureArea(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
        setFixedSize(kPictureWidth, kPictureHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, picture_);
    }

private:
    const QImage& picture_;
};

UnitViewer::UnitViewer(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle("Zibbit Viewer");
    setFixedSize(px(5175), px(4305));
    setFocusPolicy(Qt::StrongFocus);
    picture_ = QImage(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    area_ = new PictureArea(picture_, this);
    area_->move((width() - kPictureWidth) / 2, 4);
    previous_ = new QPushButton("<", this);
    next_ = new QPushButton(">", this);
    const int buttonTop = area_->geometry().bottom() + 8;
    previous_->setGeometry(width() / 2 - 48, buttonTop, 44, 28);
    next_->setGeometry(width() / 2 + 4, buttonTop, 44, 28);
    for (QPushButton* b : {previous_, next_}) b->setFocusPolicy(Qt::NoFocus);   // the arrow keys are the window's
    connect(previous_, &QPushButton::clicked, this, &UnitViewer::previous);
    connect(next_, &QPushButton::clicked, this, &UnitViewer::next);
    drawOpening();
    centerOnWorkArea(*this);
}

QStringList UnitViewer::caption(int page) {
    return page >= 1 && page <= kPageCount ? pages()[page].caption : QStringList();
}

void UnitViewer::next() {
    page_ = page_ + 1 > kPageCount ? 1 : page_ + 1;
    drawPage();
}

void UnitViewer::previous() {
    page_ = page_ - 1 <= 0 ? kPageCount : page_ - 1;
    drawPage();
}

void UnitViewer::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left: case Qt::Key_Up: previous(); break;
    case Qt::Key_Right: case Qt::Key_Down: next(); break;
    default: QWidget::keyPressEvent(event);
    }
}

void UnitViewer::drawOpening() {
    picture_.fill(Qt::black);
    QPainter p(&picture_);
    // A Zibbit five times its battle size above a row of what it meets in battle.
    const QImage& zibbit = keyed_sprites().sprite(ShieldedNorth);
    const QImage big = zibbit.scaled(zibbit.size() * 5, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    p.drawImage((kPictureWidth - big.width()) / 2, 8, big);
    const int row[] = {LandingPod, UnitNorth, MissileNorth, Grenade, Mine, Flag, Thermometer};
    const int count = static_cast<int>(std::size(row));
    int x = (kPictureWidth - count * 30 + 8) / 2;
    for (int role : row) {
        p.drawImage(x, 150, keyed_sprites().sprite(role));
        x += 30;
    }
    write_lines(p, 1, 200, {"Use the arrow keys to view", "Zibbit actions."});
    p.end();
    area_->update();
}

void UnitViewer::drawPage() {
    const Page& page = pages()[page_];
    picture_.fill(Qt::black);   // the opening picture goes
    QPainter p(&picture_);
    if (page.extra == Extra::RangeLine) draw_extra(p, page.extra);
    for (const Placement& s : page.sprites) p.drawImage(kStepX * s.x, kStepY * s.y, keyed_sprites().sprite(s.role));
    if (page.extra != Extra::RangeLine) draw_extra(p, page.extra);
    p.setRenderHint(QPainter::Antialiasing, false);
    write_lines(p, 1, 1, page.caption);
    draw_grid(p);
    p.end();
    area_->update();
}

UnitViewer* open_unit_viewer(QWidget* parent) {
    UnitViewer* viewer = parent ? parent->findChild<UnitViewer*>() : nullptr;
    if (!viewer) {
        viewer = new UnitViewer(parent);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

}  // namespace mandibax
