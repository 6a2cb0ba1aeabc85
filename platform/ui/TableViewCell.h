#pragma once
// One row of a table view. Rows put their subviews into contentView, which always fills the
// cell. The table makes rows through the factory registered for a reuse identifier, hands
// rows that scrolled away back out of dequeueReusableCell (after prepareForReuse), and sets
// their highlighted and selected states as the user touches them.
//
//   class ChatCell : public TableViewCell {
//   public:
//       ChatCell(TableViewCellStyle style, std::string id) : TableViewCell(style, std::move(id)) {
//           contentView()->addSubview(bubble_);
//       }
//   };
//   tableView->registerClass<ChatCell>("ChatCell");
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace vyx::ui {

// Kept for the app's settings: these rows have no built-in labels.
enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
// How a selected or highlighted row would look; None shows nothing, the state still changes.
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };

class TableViewCell : public View {
public:
    static std::shared_ptr<TableViewCell> create(TableViewCellStyle style = TableViewCellStyle::Default,
                                                 std::string reuseIdentifier = {});
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Usable from a subclass's constructor; it joins the cell (below anything added to the
    // cell itself) once the cell lives in a shared_ptr and is laid out or added to a view.
    const std::shared_ptr<View>& contentView();

    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    // Called when the table hands the row out again; subclasses clear what the last use left.
    virtual void prepareForReuse() {}

protected:
    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    bool selected_ = false;
    bool highlighted_ = false;
};

using TableViewCellPtr = std::shared_ptr<TableViewCell>;

}  // namespace vyx::ui
