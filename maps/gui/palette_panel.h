// The tool panel "Choose &object && file options": the palette of objects,
// the selected object, the map file's name and the file buttons.
#pragma once

#include <QtWidgets/QFrame>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace mandibax {

class MapView;

class PalettePanel : public QFrame {
    Q_OBJECT
public:
    explicit PalettePanel(QWidget* parent = nullptr);

    // Palette pictures from the map view's picture set.
    void setPictures(const MapView& view);
    void showSelected(const QImage& picture, const QString& name);
    void setMapName(const QString& name);

    QToolButton* entry(char code) const;
    QPushButton* button(const QString& caption) const;
    QString selectedName() const;
    QString mapName() const;

signals:
    void entryClicked(char code);
    // The right button over the unit-start entry: choose a unit's start.
    void unitStartRightButton();
    void newMapClicked();
    void clearMapClicked();
    void returnClicked();
    void saveClicked();
    void closeClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::pair<char, QToolButton*>> entries_;
    QLabel* selectedPicture_;
    QLabel* selectedName_;
    QLabel* mapName_;
};

}  // namespace mandibax
