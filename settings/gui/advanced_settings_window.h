// "Advanced Settings": the settings table of blob.dat as a tree of groups,
// each row's value checked against its type's range as it is typed, the
// factory values beside the current ones, and blob.dat written on closing.
#pragma once

#include <QtWidgets/QDialog>
#include <vector>

#include "base/battle_context.h"
#include "settings/settings_table.h"

class QAction;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace mandibax {

class AdvancedSettingsWindow : public QDialog {
    Q_OBJECT
public:
    // Reads blob.dat of the game folder into the tree.
    explicit AdvancedSettingsWindow(BattleContext& ctx, QWidget* parent = nullptr);

    // Tree columns.
    enum Column { LabelColumn, ValueColumn, FactoryColumn };

    // The node of the row with `key`, or null.
    QTreeWidgetItem* node(const QString& key) const;
    // Clicking a node: its row's value into the value box.
    void selectNode(QTreeWidgetItem* node);
    // "&Restore defaults": the values of defaults.dat into the table.
    void restoreDefaults();
    // Whether the row shown by `node` differs from its factory value.
    bool differs(QTreeWidgetItem* node) const;

    const std::vector<SettingsRow>& table() const { return table_; }
    QTreeWidget* tree() const { return tree_; }
    QLineEdit* valueBox() const { return valueBox_; }
    QLabel* valueLabel() const { return valueLabel_; }
    QLineEdit* filterBox() const { return filterBox_; }
    QAction* restoreAction() const { return restore_; }

    // Closing writes blob.dat.
    void done(int result) override;

private:
    void buildTree();
    void valueEdited(const QString& text);
    void showRow(QTreeWidgetItem* node);
    void markGroups();
    void filter(const QString& text);
    int rowOf(const QTreeWidgetItem* node) const;

    BattleContext& ctx_;
    std::vector<SettingsRow> table_;
    std::vector<std::string> factory_;   // defaults.dat's value of each row
    std::vector<QTreeWidgetItem*> nodes_;  // row n's node, or null
    int selected_ = -1;                  // row of the clicked node
    QLabel* valueLabel_;
    QLineEdit* valueBox_;
    QLineEdit* filterBox_;
    QTreeWidget* tree_;
    QAction* restore_;
};

}  // namespace mandibax
