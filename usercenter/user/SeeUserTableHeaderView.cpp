/*
 * Builds and lays out the top of a user's page and turns taps on it into delegate calls. The
 * constructor sets frames and looks; create() then runs initializeUserInterface(), which assembles
 * the views and wires the buttons once a shared_ptr owns the header. Profile data enters through
 * setUserModel() and the fans preview through setFansRankContents(). The selected state of
 * openCloseBtn_ is the only record of whether the details are folded out, and layoutMessage()
 * derives the dependent frames from it. The carousel and the tab titles are built by their
 * accessors on first use.
 */
#include "usercenter/user/SeeUserTableHeaderView.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/BadgeImages.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SexAgeBadge.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/session/UserInfo.h"
#include "foundation/slide/GradientTitleStyle.h"
#include "platform/ui/Screen.h"
#include "usercenter/user/SeeUserBarButtons.h"

namespace vyx {
namespace see_user_table_header_view_cpp {

// The titles end the header, so their y plus this height must equal the heights in the class: 175
// + 40 = kClosedHeight 215 and 240 + 40 = kOpenHeight 280. Change them together.
constexpr double kTitlesHeight = 40;
constexpr double kTitlesClosedY = 175;  // below the cover
constexpr double kTitlesOpenY = 240;
constexpr double kMessageClosedHeight = 115;
constexpr double kMessageOpenHeight = 180;
// Gap between the foot of the signature line and the birthday line. The closed gap is the larger
// one on purpose: it pushes the details past the foot of the closed message view, which clips
// them.
constexpr double kBirthdayClosedMargin = 40;
constexpr double kBirthdayOpenMargin = 10;
constexpr double kLineHeight = 20;
// With 10 above and below, a picture fills the 50 high fans row that layoutMessage() leaves.
constexpr double kFansSide = 30;
constexpr const char* kEmptySaying = "TA好像什么都没有说过..";
constexpr const char* kUnsaid = "保密";

// Read at each call and not kept, so a header built after the screen has changed takes the new
// width.
double screenWidth() { return ui::Screen::mainScreen().bounds().width(); }

// The profile text, or the fallback when the helper does not accept it; the tests expect an empty
// text, "null" and "(null)" to give the fallback.
std::string orElse(const std::string& text, const char* fallback) {
    return StringHelpers::checkValidityWithReplace(text, fallback);
}

// Returns the label it was given, so that a frame can be set in the same expression.
std::shared_ptr<ui::Label> styled(const std::shared_ptr<ui::Label>& label, double size, const char* color) {
    label->setFont(ui::Font::systemFont(size));
    label->setTextColor(HexString::colorWithHexString(color));
    return label;
}

}  // namespace see_user_table_header_view_cpp

// Two steps, because wire() and the lazy accessors need a shared_ptr that already owns the header,
// and there is none while the constructor runs.
std::shared_ptr<SeeUserTableHeaderView> SeeUserTableHeaderView::create() {
    auto header = std::make_shared<SeeUserTableHeaderView>();
    header->initializeUserInterface();
    return header;
}

// Sets only what needs no pointer to the header itself: frames, fonts, colours and images. The
// views are not yet in the tree, apart from the contents of the fans row.
SeeUserTableHeaderView::SeeUserTableHeaderView() {
    using namespace see_user_table_header_view_cpp;
    const double width = screenWidth();
    setFrame({0, 0, width, width + kClosedHeight});
    bView_->setFrame(bounds());
    bView_->setBackgroundColor(HexString::colorWithHexString("f5f5f5"));
    coverImageV_->setFrame({0, 0, width, width});
    coverImageV_->setClipsToBounds(true);
    // The unstretched cover is a square as wide as the screen.
    coverImageVHeight_ = width;

    const double side = kSeeUserBarButtonSide;
    const double top = NotchedPhone::isNotchedPhone() ? 44 : 20;
    backBtn_->setFrame({0, top, side, side});
    moreBtn_->setFrame({width - side, top, side, side});
    guardBtn_->setFrame({width - 2 * side, top, side, side});
    styleSeeUserBarButtons(*backBtn_, *guardBtn_, *moreBtn_);
    inLiveingBtn_->setFrame({width - 78, width - 35, 63, 20});
    inLiveingBtn_->setImage(ui::Image::named("icon_in_live"), ui::ControlState::Normal);

    userMessageView_->setBackgroundColor(ui::Color::whiteColor());
    // Clipping is what hides the birthday, relationship and occupation lines while folded; they
    // are never marked hidden.
    userMessageView_->setClipsToBounds(true);
    userNameLabel_->setFrame({15, 10, width - 160, 24});
    userNameLabel_->setFont(ui::Font::systemFont(18, ui::FontWeight::Medium));
    userNameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    userSexImageV_->setFrame({width - 140, 14, 32, 14});
    userLevelBackgroundImageV_->setFrame({width - 104, 12, 36, 18});
    userStatusImageV_->setFrame({width - 64, 10, 22, 22});
    styled(userNumberLabel_, 12, "999999")->setFrame({15, 38, width / 2 - 15, kLineHeight});
    userTipicLabel_->setFrame({width / 2, 38, width / 2 - 15, kLineHeight});
    userTipicLabel_->setTitleFont(ui::Font::systemFont(12));
    userTipicLabel_->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
    styled(userSayingLabel_, 13, "666666")->setFrame({15, 64, width - 110, kLineHeight});
    editUserSayBtn_->setFrame({width - 90, 62, 24, 24});
    editUserSayBtn_->setImage(ui::Image::named("user_icon_editSaying"), ui::ControlState::Normal);
    openCloseBtn_->setFrame({width - 50, 62, 40, 24});
    openCloseBtn_->setImage(ui::Image::named("user_icon_open"), ui::ControlState::Normal);
    openCloseBtn_->setImage(ui::Image::named("user_icon_close"), ui::ControlState::Selected);
    for (const auto& line : {userBrithdayLabel_, userFeelingLabel_, userCareerLabel_}) styled(line, 13, "666666");

    fansView_->setBackgroundColor(ui::Color::whiteColor());
    auto fansTitle = styled(ui::Label::create(), 14, "333333");
    fansTitle->setFrame({15, 10, 100, kFansSide});
    fansTitle->setText("粉丝贡献榜");
    fansView_->addSubview(fansTitle);
    // Places the pictures from left to right in rank order, the last one ending 15 from the right
    // edge. On a 375 wide screen their x is 250, 290 and 330.
    for (int at = 0; at < 3; ++at) {
        auto picture = ui::ImageView::create({width - 45 - (2 - at) * (kFansSide + 10), 10, kFansSide, kFansSide});
        picture->setContentMode(ui::ContentMode::ScaleAspectFill);
        fansImageViews_.push_back(picture);
        fansView_->addSubview(picture);
    }
    fansRankBtn_->setImage(ui::Image::named("user_icon_arrow"), ui::ControlState::Normal);
    fansRankBtn_->setFrame({0, 0, width, 50});
    // Added after the title and the pictures, so the button lies over the whole row and a tap
    // anywhere on it opens the ranking.
    fansView_->addSubview(fansRankBtn_);
    // Must follow the frame of userSayingLabel_, from whose foot the detail lines are measured.
    layoutMessage();
}

// Assembles the view tree, back to front, then wires the buttons and fills in the fallbacks. It
// relies on shared ownership, so it cannot be called from the constructor.
void SeeUserTableHeaderView::initializeUserInterface() {
    // A radius of 15 is half the side of 30, which makes the pictures round.
    for (const auto& picture : fansImageViews_) Corners::cutCornerWithRadius(picture, 15, ui::Color::whiteColor());
    addSubview(bView_);
    bView_->addSubview(slideView());
    addSubview(coverImageV_);
    // The carousel goes in before the buttons, which would otherwise lie beneath the photos.
    coverImageV_->addSubview(sycleScrollView());
    sycleScrollView()->setFrame(coverImageV_->bounds());
    for (const auto& button : {backBtn_, guardBtn_, moreBtn_, inLiveingBtn_}) coverImageV_->addSubview(button);
    addSubview(userMessageView_);
    for (const auto& view : std::initializer_list<ui::ViewPtr>{
             userNameLabel_, userSexImageV_, userLevelBackgroundImageV_, userStatusImageV_, userNumberLabel_,
             userTipicLabel_, userSayingLabel_, editUserSayBtn_, openCloseBtn_, userBrithdayLabel_, userFeelingLabel_,
             userCareerLabel_}) {
        userMessageView_->addSubview(view);
    }
    addSubview(fansView_);
    // Stays hidden until setFansRankContents() brings at least one fan.
    fansView_->setHidden(true);

    using Header = SeeUserTableHeaderView;
    // The delegate is looked up at the time of the tap, so one set after create() is still
    // reached, and one that has gone is skipped. The lambdas capture nothing, as wire() takes a
    // plain function pointer.
    wire(backBtn_, [](Header& h, ui::Button&) { if (auto d = h.delegate()) d->goBack(); });
    wire(guardBtn_, [](Header& h, ui::Button& b) { if (auto d = h.delegate()) d->seeUserTableHeaderViewWithOpenGuardBtn(h, b); });
    wire(moreBtn_, [](Header& h, ui::Button& b) { if (auto d = h.delegate()) d->seeUserTableHeaderViewWithActionBtn(h, b); });
    wire(editUserSayBtn_, [](Header& h, ui::Button&) { if (auto d = h.delegate()) d->editUserSaying(); });
    wire(fansRankBtn_, [](Header& h, ui::Button&) { if (auto d = h.delegate()) d->lookUserFansRankList(); });
    wire(inLiveingBtn_, [](Header& h, ui::Button&) { if (auto d = h.delegate()) d->pushUserLiveRoom(); });
    wire(openCloseBtn_, [](Header& h, ui::Button&) { h.openCloseMessageClicked(); });
    // Gives every line its fallback text before a profile arrives, and hides the edit button and
    // the live badge.
    setUserModel(nullptr);
}

// Has `report` called with the header and the tapped button. The callback holds the header weakly:
// the header owns the button, so a strong capture would form a cycle and keep both alive. The cast
// holds because only buttons are passed in.
void SeeUserTableHeaderView::wire(const std::shared_ptr<ui::Button>& button,
                                  void (*report)(SeeUserTableHeaderView&, ui::Button&)) {
    button->addTarget(shared_from_this(), [weak = weakSelf<SeeUserTableHeaderView>(), report](ui::Control& sender) {
        if (auto self = weak.lock()) report(*self, static_cast<ui::Button&>(sender));
    }, ui::ControlEvent::TouchUpInside);
}

// Builds the carousel on the first call and returns the same one afterwards. It starts with an
// empty frame; initializeUserInterface() and setCoverImageVHeight() give it its size.
const std::shared_ptr<kits::CyclingCarousel>& SeeUserTableHeaderView::sycleScrollView() {
    if (sycleScrollView_) return sycleScrollView_;
    const double width = see_user_table_header_view_cpp::screenWidth();
    sycleScrollView_ = kits::CyclingCarousel::create({}, CutHelp::cutDefaultWithSize({width, width}));
    sycleScrollView_->setPlaceholderImage(CutHelp::getRandomColorPlaceholderImage());
    sycleScrollView_->setDelegate(weakSelf<SeeUserTableHeaderView>());
    sycleScrollView_->setAutoScrollInterval(3);
    sycleScrollView_->setAutoScroll(true);
    sycleScrollView_->setEndless(true);
    sycleScrollView_->setBackgroundColor(ui::Color::whiteColor());
    sycleScrollView_->setPageControlAliment(kits::CyclingCarousel::PageControlAliment::Right);
    sycleScrollView_->setPageDotColor(ui::Color::whiteColor());
    sycleScrollView_->setCurrentPageDotImage(ui::Image::named("user_icon_selectPageDot"));
    sycleScrollView_->setPageDotImage(ui::Image::named("user_icon_unSelectPageDot"));
    sycleScrollView_->setBannerImageViewContentMode(ui::ContentMode::ScaleAspectFill);
    sycleScrollView_->setTag(kCarouselTag);
    return sycleScrollView_;
}

const std::shared_ptr<SlideView>& SeeUserTableHeaderView::slideView() {
    using namespace see_user_table_header_view_cpp;
    if (slideView_) return slideView_;
    const double width = screenWidth();
    // Follows the current fold state, since layoutMessage() moves the titles only once they exist.
    const double y = width + (openCloseBtn_->isSelected() ? kTitlesOpenY : kTitlesClosedY);
    slideView_ = SlideView::create({0, y, width, kTitlesHeight}, {"动态", "关注", "粉丝", "守护"});
    applyGradientTitleStyle(*slideView_, 13, 18);
    slideView_->setEnableAutoSlide(false);
    slideView_->setEnableSeparateLine(true);
    slideView_->setSeparateLineColor(HexString::colorWithHexString("f5f5f5"));
    slideView_->setBackgroundColor(ui::Color::whiteColor());
    // The header listens from the start, so the first title's selection is remembered and a
    // tap on it again reports nothing.
    slideView_->setDelegate(weakSelf<SeeUserTableHeaderView>());
    slideView_->autoAdjust();
    return slideView_;
}

// Shows a profile, replacing the one before. A null user is read as an empty record, so both take
// the same path through the fallbacks.
void SeeUserTableHeaderView::setUserModel(std::shared_ptr<SeeUserModel> user) {
    using namespace see_user_table_header_view_cpp;
    userModel_ = std::move(user);
    const SeeUserModel empty;
    const SeeUserModel& shown = userModel_ ? *userModel_ : empty;
    std::vector<std::string> photos;
    if (shown.show_list.is_array()) {
        for (const auto& photo : shown.show_list) {
            // Entries without a path are dropped, so a carousel index need not match the index in
            // show_list: with a.png, an entry with only a title, and b.png, the last photo has
            // index 1, not 2.
            if (photo.is_object() && photo.contains("path")) photos.push_back(StringHelpers::checkValidity(photo["path"]));
        }
    }
    // Set even when no photo was found, so the previous user's photos do not remain.
    sycleScrollView()->setImageURLStringsGroup(std::move(photos));
    userNameLabel_->setText(StringHelpers::checkValidity(shown.nickname));
    userLevelBackgroundImageV_->setImage(BadgeImages::getUserGuiZhuImage(shown.level));
    userNumberLabel_->setText(StringHelpers::replaceUserNum() + ":" + StringHelpers::checkValidity(shown.usernumber));
    userSexImageV_->setImage(SexAgeBadge::getAddImageUserSex(shown.gender, shown.age));
    userStatusImageV_->setImage(BadgeImages::getUserGuiZhuImage(shown.guizhu));
    userTipicLabel_->setTitle(" " + orElse(shown.province, "火星") + " | 贡献值 " + orElse(shown.totalcost, "0"),
                              ui::ControlState::Normal);
    userSayingLabel_->setText(orElse(shown.gxqm, kEmptySaying));
    userBrithdayLabel_->setText("生日: " + orElse(shown.birthday, kUnsaid));
    userFeelingLabel_->setText("情感状态: " + orElse(shown.emotion, kUnsaid));
    userCareerLabel_->setText("职业: " + orElse(shown.job, kUnsaid));
    // setISSelf() sets this same button, so the later of the two calls decides. Without a record
    // it is hidden whatever the session holds.
    editUserSayBtn_->setHidden(!userModel_ || shown.userid != UserInfo::sharedUserInfo()->userid);
    inLiveingBtn_->setHidden(!(shown.isachor && shown.isshow));
}

// Keeps the list and shows the preview only when there is a fan in it. Entries are dereferenced,
// so none may be null.
void SeeUserTableHeaderView::setFansRankContents(std::optional<RankListModel::RankList> fans) {
    fansRankContents_ = std::move(fans);
    const std::size_t count = fansRankContents_ ? fansRankContents_->size() : 0;
    fansView_->setHidden(count == 0);
    // The upper bound keeps the loop within the pictures the constructor made. Pictures past
    // `count` keep what they showed before.
    if (count == 0 || count > fansImageViews_.size()) return;
    for (std::size_t at = 0; at < count; ++at) {
        fansImageViews_[at]->setImageWithURL((*fansRankContents_)[at]->avatar, CutHelp::getRandomColorPlaceholderImage());
    }
}

// Switches the buttons between one's own page and another's; the profile on show is left as it is.
void SeeUserTableHeaderView::setISSelf(bool own) {
    iSSelf_ = own;
    guardBtn_->setHidden(own);
    editUserSayBtn_->setHidden(!own);
    moreBtn_->setSelected(own);
}

// Resizes the cover from its fixed top edge and fits the carousel to it. The rest of the header
// does not move.
void SeeUserTableHeaderView::setCoverImageVHeight(double height) {
    coverImageVHeight_ = height;
    sycleScrollView()->setAutoScroll(true);
    const double width = see_user_table_header_view_cpp::screenWidth();
    auto cover = coverImageV_->frame();
    cover.size.height = height;
    coverImageV_->setFrame(cover);
    // Zero at the square size. Below it the inset is negative: at width 375 and height 325 it is
    // -25, so the photos are 425 wide and the cover clips 25 on either side.
    const double inset = (height - width) * 0.5;
    sycleScrollView()->setFrame({inset, 0, width - 2 * inset, height});
}

// The order matters: layoutMessage() reads the new selected state, and the delegate is told last,
// when the header already has its new height.
void SeeUserTableHeaderView::openCloseMessageClicked() {
    openCloseBtn_->setSelected(!openCloseBtn_->isSelected());
    layoutMessage();
    if (auto d = delegate()) d->againSetHeaderView();
}

// Sets all that depends on the fold state. The constructor calls it too, so it must not use
// anything that needs shared ownership.
void SeeUserTableHeaderView::layoutMessage() {
    using namespace see_user_table_header_view_cpp;
    const bool open = openCloseBtn_->isSelected();
    const double width = screenWidth();
    const double messageHeight = open ? kMessageOpenHeight : kMessageClosedHeight;
    userMessageView_->setFrame({0, width, width, messageHeight});
    // The signature ends at 84, so the birthday line starts at 94 when open and the third line
    // ends at 164, inside 180. When closed it starts at 124, below the visible 115.
    double lineY = userSayingLabel_->frame().maxY() + (open ? kBirthdayOpenMargin : kBirthdayClosedMargin);
    for (const auto& line : {userBrithdayLabel_, userFeelingLabel_, userCareerLabel_}) {
        line->setFrame({15, lineY, width - 30, kLineHeight});
        lineY += kLineHeight + 5;
    }
    const double titlesY = width + (open ? kTitlesOpenY : kTitlesClosedY);
    // Leaves 5 above and below, and the same height in both states: 175 - 115 - 10 = 50 closed,
    // 240 - 180 - 10 = 50 open.
    fansView_->setFrame({0, width + messageHeight + 5, width, titlesY - width - messageHeight - 10});
    auto frame = this->frame();
    frame.size.height = width + (open ? kOpenHeight : kClosedHeight);
    setFrame(frame);
    // The background holds the titles, so it has to grow with the header.
    bView_->setFrame(bounds());
    // Tests the member, not the accessor, which would build the titles during construction.
    if (slideView_) {
        auto titles = slideView_->frame();
        titles.origin.y = titlesY;
        slideView_->setFrame(titles);
    }
}

// Reports a tapped photo together with the whole list, as the carousel holds it.
void SeeUserTableHeaderView::didSelectItemAtIndex(kits::CyclingCarousel& carousel, int index) {
    const auto& covers = carousel.imageURLStringsGroup();
    // Also covers an empty list, where even index 0 is out of range.
    if (index < 0 || index >= static_cast<int>(covers.size())) return;
    if (auto d = delegate()) d->seeUserTableHeaderViewWithUserAllCover(*this, covers, index, covers[std::size_t(index)]);
}

// The items' tags count up from the base tag, so the third title, "粉丝", reports 2.
void SeeUserTableHeaderView::slideView(SlideView&, ui::Button& clickedItem) {
    if (auto d = delegate()) d->seeUserTableHeaderViewWithChangeUserContentIndex(*this, clickedItem.tag() - kSlideViewItemBaseTag);
}

}  // namespace vyx
