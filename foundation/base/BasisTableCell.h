#pragma once
// The base of the app's table rows: a row holds the model it shows (entity) and fills itself
// from it in parseEntity. Rows come from class-level factories that register the row's class
// on the table and dequeue it under a reuse identifier made of the class name and a suffix,
// so every row class (and each of its two forms) has a queue of its own.
//
//   // in the list's cellForRowAtIndexPath:
//   auto cell = BasisTableCell::cellWithTableView<FansCell>(&tableView);
//   cell->parseEntity(fans[indexPath.row]);
//   return cell;
//
// A row class derives from BasisTableCell, keeps its constructor's signature (style and
// reuse identifier, both defaulted) and builds its subviews there, into contentView(); an
// override of parseEntity calls the base first. The "layout file" form builds the same class
// in code and differs from the code form only by its identifier.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace vyx {

inline constexpr const char* kTableCellViewIdentifierName = "kTableCellViewIdentifierName";
inline constexpr const char* kTableCellNibIdentifierName = "kTableCellNibIdentifierName";

class BasisTableCell : public ui::TableViewCell {
public:
    explicit BasisTableCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                            std::string reuseIdentifier = {})
        : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

    const core::ObjectPtr& entity() const { return entity_; }
    // Stores the model (also an empty one).
    virtual void parseEntity(const core::ObjectPtr& entity) { entity_ = entity; }

    // A row of class Cell from the table's queue (registered again on every call), or a new
    // one made plainly when there is no table.
    template <class Cell>
    static std::shared_ptr<Cell> cellWithTableView(ui::TableView* tableView) {
        return make<Cell>(tableView, kTableCellViewIdentifierName);
    }
    template <class Cell>
    static std::shared_ptr<Cell> nibCellWithTableView(ui::TableView* tableView) {
        return make<Cell>(tableView, kTableCellNibIdentifierName);
    }

private:
    template <class Cell>
    static std::shared_ptr<Cell> make(ui::TableView* tableView, const char* suffix) {
        if (!tableView) return std::make_shared<Cell>();
        auto identifier = core::plainTypeName(typeid(Cell).name()) + suffix;
        tableView->registerClass<Cell>(identifier);
        return std::dynamic_pointer_cast<Cell>(tableView->dequeueReusableCell(identifier));
    }

    core::ObjectPtr entity_;
};

}  // namespace vyx
