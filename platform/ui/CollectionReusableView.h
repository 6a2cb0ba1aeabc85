#pragma once
// The base of everything a collection view shows and reuses: its cells and the headers and
// footers of its sections (supplementary views). The collection view makes them through
// the factory registered for a reuse identifier and hands them out again, after
// prepareForReuse, once they have left the screen.
//
//   collection->registerSupplementaryClass<GridHeader>(kCollectionElementKindSectionHeader, "header");
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace vyx::ui {

class CollectionReusableView : public View {
public:
    static std::shared_ptr<CollectionReusableView> create(const Rect& frame = {});
    explicit CollectionReusableView(const Rect& frame = {}) : View(frame) {}

    // Given by the collection view that made it.
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Called when the collection view hands the view out again; subclasses clear what the
    // last use left.
    virtual void prepareForReuse() {}

private:
    friend class CollectionView;
    std::string reuseIdentifier_;
};

using CollectionReusableViewPtr = std::shared_ptr<CollectionReusableView>;

}  // namespace vyx::ui
