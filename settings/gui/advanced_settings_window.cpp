/*
 * Shows the settings table as a tree. Each node holds its row index under kRowRole, and nodes_
 * maps rows back to nodes. The table and the factory values are read before the tree is built,
 * since showRow and differs need both. Clicking a node puts its row into the value box, and each
 * edit is range-checked, stored in table_ and redrawn with its group's bold mark. Restoring
 * defaults and filtering work on the same table and nodes, and every close writes the table back.
 */
#include "settings/gui/advanced_settings_window.h"

#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>
#include <functional>

#include "base/text_format.h"
#include "display/gui/qt_text.h"
#include "display/gui/twips.h"
#include "display/gui/window_placement.h"
#include "settings/defaults_file.h"
#include "settings/settings_edit.h"

namespace mandibax {
namespace {

// The row index of a node, stored on its label column.
constexpr int kRowRole = Qt::UserRole;
const QColor kChangedValue(176, 72, 0);

// The width and height the window is laid down with, in twips.
constexpr int kWidthTwips = 6285;
constexpr int kHeightTwips = 4965;

}  // namespace

AdvancedSettingsWindow::AdvancedSettingsWindow(BattleContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ctx_(ctx) {
    setWindowTitle("Advanced Settings");
    setModal(true);
    setFixedSize(px(kWidthTwips), px(kHeightTwips));

    auto* menus = new QMenuBar(this);
    QMenu* defaults = menus->addMenu("&Defaults");
    restore_ = defaults->addAction("&Restore defaults");

    valueLabel_ = new QLabel("Value");
    valueLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // An ignored horizontal size hint lets the label take whatever width the box leaves.
    valueLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    valueBox_ = new QLineEdit;
    valueBox_->setMaxLength(10);   // the width of the value column in blob.dat
    valueBox_->setFixedWidth(90);
    valueBox_->setReadOnly(true);  // until a row is clicked
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(valueLabel_, 1);
    valueRow->addWidget(valueBox_);

    filterBox_ = new QLineEdit;
    filterBox_->setPlaceholderText("Show only the settings whose name contains...");
    filterBox_->setClearButtonEnabled(true);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel("Filter:"));
    filterRow->addWidget(filterBox_, 1);

    tree_ = new QTreeWidget;
    tree_->setColumnCount(3);
    tree_->setHeaderLabels({"Setting", "Value", "Factory"});
    // Values are never edited in the tree; only the value box changes them.
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setRootIsDecorated(true);
    tree_->setUniformRowHeights(true);
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(LabelColumn, QHeaderView::Stretch);
    tree_->header()->setSectionResizeMode(ValueColumn, QHeaderView::Fixed);
    tree_->header()->setSectionResizeMode(FactoryColumn, QHeaderView::Fixed);
    tree_->header()->resizeSection(ValueColumn, 56);
    tree_->header()->resizeSection(FactoryColumn, 56);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addLayout(valueRow);
    layout->addWidget(tree_, 1);
    layout->addLayout(filterRow);

    // Both vectors must be filled before buildTree, because showRow reads the factory value of
    // every row it shows.
    table_ = read_edit_table(ctx_.path);
    factory_ = read_default_values(ctx_.path);
    buildTree();

    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { selectNode(current); });
    connect(valueBox_, &QLineEdit::textChanged, this, &AdvancedSettingsWindow::valueEdited);
    connect(restore_, &QAction::triggered, this, &AdvancedSettingsWindow::restoreDefaults);
    connect(filterBox_, &QLineEdit::textChanged, this, &AdvancedSettingsWindow::filter);
    centerOnWorkArea(*this);
}

void AdvancedSettingsWindow::buildTree() {
    // Rows without a label get no node and stay null in nodes_; row 0 always becomes the root.
    nodes_.assign(table_.size(), nullptr);
    if (table_.empty()) return;
    auto* root = new QTreeWidgetItem(tree_, {to_qt(table_[0].label)});
    root->setData(LabelColumn, kRowRole, 0);
    nodes_[0] = root;
    QTreeWidgetItem* last = root;
    for (size_t n = 1; n < table_.size(); ++n) {
        const SettingsRow& row = table_[n];
        if (row.label.empty()) continue;
        // A row whose group is nowhere in the table still gets a place: under the root.
        QTreeWidgetItem* parent = root;
        // A group is found only among earlier rows, so a row that comes before its group's row
        // lands under the root; the first matching key wins.
        for (size_t k = 0; k < n; ++k)
            if (nodes_[k] && table_[k].key == row.group) {
                parent = nodes_[k];
                break;
            }
        auto* item = new QTreeWidgetItem(parent, {to_qt(row.label)});
        item->setData(LabelColumn, kRowRole, static_cast<int>(n));
        nodes_[n] = item;
        // Group rows have no type, so showRow leaves them without value text.
        showRow(item);
        last = item;
    }
    markGroups();
    // The tree is scrolled to the last row before everything is collapsed, and only the root is
    // opened again.
    tree_->scrollToItem(last);
    tree_->collapseAll();
    root->setExpanded(true);
}

int AdvancedSettingsWindow::rowOf(const QTreeWidgetItem* node) const {
    return node ? node->data(LabelColumn, kRowRole).toInt() : -1;
}

QTreeWidgetItem* AdvancedSettingsWindow::node(const QString& key) const {
    std::string wanted = from_qt(key);
    for (size_t n = 0; n < table_.size(); ++n)
        if (nodes_[n] && table_[n].key == wanted) return nodes_[n];
    return nullptr;
}

bool AdvancedSettingsWindow::differs(QTreeWidgetItem* node) const {
    int n = rowOf(node);
    // A row without a type (a group), or without a factory value or with an empty one, is never
    // counted as changed.
    if (n < 0 || table_[n].type.empty() || static_cast<size_t>(n) >= factory_.size() || factory_[n].empty())
        return false;
    // The value the battle gets is what counts: "030" is the factory's "30".
    return leading_number(table_[n].value) != leading_number(factory_[n]);
}

void AdvancedSettingsWindow::showRow(QTreeWidgetItem* node) {
    int n = rowOf(node);
    const SettingsRow& row = table_[n];
    if (row.type.empty()) return;
    // A row past the end of defaults.dat shows an empty factory column and is never marked
    // changed.
    QString factory = static_cast<size_t>(n) < factory_.size() ? to_qt(factory_[n]) : QString();
    node->setText(ValueColumn, to_qt(row.value));
    node->setText(FactoryColumn, factory);
    bool changed = differs(node);
    QFont font = tree_->font();
    font.setBold(changed);
    for (int c : {LabelColumn, ValueColumn, FactoryColumn}) node->setFont(c, font);
    node->setForeground(ValueColumn, changed ? QBrush(kChangedValue) : QBrush());
    QString tip = changed ? "Changed: the factory value is " + factory : QString();
    for (int c : {LabelColumn, ValueColumn, FactoryColumn}) node->setToolTip(c, tip);
}

// A group that holds a changed row shows it in bold even while collapsed.
void AdvancedSettingsWindow::markGroups() {
    // Row 0 (the root) is skipped, and only direct children are checked; a subgroup has no type,
    // so differs is false for it and changes below it do not count.
    for (size_t n = 1; n < table_.size(); ++n) {
        QTreeWidgetItem* group = nodes_[n];
        if (!group || !table_[n].type.empty()) continue;
        bool changed = false;
        for (int c = 0; c < group->childCount(); ++c) changed = changed || differs(group->child(c));
        QFont font = tree_->font();
        font.setBold(changed);
        group->setFont(LabelColumn, font);
    }
}

void AdvancedSettingsWindow::selectNode(QTreeWidgetItem* node) {
    int n = rowOf(node);
    if (n < 0) return;
    // selected_ is set before the text, because setText emits textChanged and valueEdited then
    // stores the row's own value back into the same row, trimmed.
    selected_ = n;
    valueBox_->setReadOnly(false);
    valueBox_->setText(to_qt(table_[n].value));
    const SettingsRow& row = table_[n];
    if (!row.type.empty()) {
        const ValueType* type = value_type(row.type);
        valueLabel_->setText(to_qt(row.label) + (type ? type->suffix : ""));
    } else {
        valueLabel_->clear();
        // A group row's value shows but cannot be typed over.
        valueBox_->setReadOnly(true);
    }
}

void AdvancedSettingsWindow::valueEdited(const QString& text) {
    if (selected_ < 0) return;
    SettingsRow& row = table_[selected_];
    const ValueType* type = value_type(row.type);
    std::string typed = from_qt(text);
    // A value out of its type's range is not stored; setText below re-enters this method with the
    // put-back text.
    if (type && !value_in_range(*type, typed)) {
        ctx_.fe().messageBox(type->message);
        // The put-back value is in range and is stored in turn.
        valueBox_->setText(type->putBack);
        return;
    }
    // The value is stored without surrounding blanks, then the row and all group marks are
    // redrawn.
    row.value = std::string(trim_blanks(typed));
    if (QTreeWidgetItem* node = nodes_[selected_]) {
        showRow(node);
        markGroups();
    }
}

void AdvancedSettingsWindow::restoreDefaults() {
    // defaults.dat is read again here rather than using factory_.
    restore_default_values(table_, read_default_values(ctx_.path));
    for (QTreeWidgetItem* node : nodes_)
        if (node) showRow(node);
    markGroups();
    // The box shows the value the clicked row now has, as the tree beside it does.
    if (selected_ >= 0) valueBox_->setText(to_qt(table_[selected_].value));
}

void AdvancedSettingsWindow::filter(const QString& text) {
    const QString wanted = text.trimmed();
    // A row shows when its label holds the text, or when it is the group of
    // such a row; a group whose label holds it shows all its rows.
    std::function<bool(QTreeWidgetItem*, bool)> apply = [&](QTreeWidgetItem* item, bool groupMatched) {
        bool matched = groupMatched || wanted.isEmpty() || item->text(LabelColumn).contains(wanted, Qt::CaseInsensitive);
        bool childShown = false;
        for (int c = 0; c < item->childCount(); ++c) childShown = apply(item->child(c), matched) || childShown;
        bool shown = matched || childShown;
        item->setHidden(!shown);
        return shown;
    };
    for (int t = 0; t < tree_->topLevelItemCount(); ++t) {
        QTreeWidgetItem* root = tree_->topLevelItem(t);
        // The root itself is never hidden; the filter starts at its children.
        for (int c = 0; c < root->childCount(); ++c) apply(root->child(c), false);
    }
    // While filtering, every node is expanded so matches show; clearing the filter leaves the tree
    // expanded.
    if (!wanted.isEmpty()) tree_->expandAll();
}

void AdvancedSettingsWindow::done(int result) {
    // The table is written on every close, accepted or not; a write error is shown and the dialog
    // still closes.
    std::string error = write_edit_table(ctx_.path, table_);
    if (!error.empty()) ctx_.fe().messageBox(error);
    QDialog::done(result);
}

}  // namespace mandibax
