#pragma once
// What table and collection views share: the reuse queue (a factory per reuse identifier,
// and the views of each identifier that have left the screen, waiting to be dequeued again;
// V has reuseIdentifier() and prepareForReuse()), showCells, which keeps the cells on screen
// to the rows or items in view, and touchedCell, which finds the cell a touch began in.
//
// Threading: main thread only.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace vyx::ui::detail {

template <class V>
class ReusePool {
public:
    using Factory = std::function<std::shared_ptr<V>(const std::string& reuseIdentifier)>;

    // Registering again replaces the factory; views already waiting stay.
    void registerFactory(const std::string& reuseIdentifier, Factory factory) {
        factories_[reuseIdentifier] = std::move(factory);
    }
    bool isRegistered(const std::string& reuseIdentifier) const {
        auto it = factories_.find(reuseIdentifier);
        return it != factories_.end() && it->second;
    }

    // A waiting view, prepared for reuse, else a new one from the factory, else nullptr.
    std::shared_ptr<V> dequeue(const std::string& reuseIdentifier) {
        auto waiting = waiting_.find(reuseIdentifier);
        if (waiting != waiting_.end() && !waiting->second.empty()) {
            auto view = std::move(waiting->second.back());
            waiting->second.pop_back();
            view->prepareForReuse();
            return view;
        }
        auto factory = factories_.find(reuseIdentifier);
        if (factory == factories_.end() || !factory->second) return nullptr;
        return factory->second(reuseIdentifier);
    }

    // Views without a reuse identifier are not kept.
    void enqueue(std::shared_ptr<V> view) {
        if (view && !view->reuseIdentifier().empty()) waiting_[view->reuseIdentifier()].push_back(std::move(view));
    }

private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::vector<std::shared_ptr<V>>> waiting_;
};

// Keeps `shown` to exactly the `wanted` index paths (sorted): the cells of others go to
// `recycle`, missing ones come from `make` and join `parent`, and every one takes its
// `frameOf`. True when a cell was added.
template <class Cell, class Make, class Recycle, class FrameOf>
bool showCells(View& parent, std::map<IndexPath, std::shared_ptr<Cell>>& shown, const std::vector<IndexPath>& wanted,
               Make make, Recycle recycle, FrameOf frameOf) {
    for (auto it = shown.begin(); it != shown.end();) {
        if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            ++it;
            continue;
        }
        recycle(it->second);
        it = shown.erase(it);
    }
    bool added = false;
    for (const auto& indexPath : wanted) {
        auto& cell = shown[indexPath];
        if (!cell) {
            cell = make(indexPath);
            parent.addSubview(cell);
            added = true;
        }
        cell->setFrame(frameOf(indexPath));
    }
    return added;
}

// The cell of `list` (one of its own subviews, of type Cell) that the touch began in.
template <class Cell>
std::shared_ptr<Cell> touchedCell(const View& list, const Touch& touch) {
    for (auto view = touch.view.lock(); view; view = view->superview())
        if (view->superview().get() == &list) return std::dynamic_pointer_cast<Cell>(view);
    return nullptr;
}

}  // namespace vyx::ui::detail
