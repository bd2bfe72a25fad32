/*
 * Shows promotional pictures in a panel that slides in from the left of the stage. Frame 1 starts
 * the chain: the feed is fetched, its picture lists are downloaded and decoded, and once a panel
 * list is complete SetupImage picks a picture and initContainer parks the panel off stage with its
 * buttons wired. From then on Open and Close slide the panel, and each Close moves on to the next
 * picture. Feed and pictures arrive through callbacks, so each one checks the alive token before
 * it touches the object. A second set of lists, counters and requests does the same loading for
 * the mini ads and ends by raising mMiniAdsReady.
 */
#include "clips/BigAdContainerHolder_6.h"

#include <algorithm>
#include <cmath>

#include "code/BuildSettings.h"
#include "code/hosts/StageHost.h"
#include "platform/display/Picture.h"

namespace tractor {

BigAdContainerHolder_6::BigAdContainerHolder_6(pf::Application& app, pf::Http* http, pf::Links* links,
                                               OfferConsent* offers)
    : app_(app), http_(http), links_(links), offers_(offers) {
    addFrameScript(1, [this] {
        // The feed's own guards, feedRequest_ and feedAsked_, are not reset here, so running this
        // frame again does not fetch the feed a second time.
        _counter = _next = _total = 0;
        _images.clear();
        _loaders.clear();
        _counterMiniAd = 0;
        mMiniAdsActive = false;
        _totalMiniAd = 0;
        _imagesMiniAd.clear();
        _loadersMiniAd.clear();
        mMiniAdsReady = false;
        _delayMiniAds = 0;
        if (offers_) {
            // On the desktop the player may allow the fetch later, from the title.
            std::weak_ptr<bool> alive = aliveToken();
            // The call may come after this clip is gone, so the weak token is tested before the
            // captured pointer is used.
            offers_->whenAllowed = [this, alive] {
                if (!alive.expired()) initAD();
            };
        }
        initAD();
    });
}

// With no consent object the fetch depends on http_ alone. The answer can change during a run, so
// it is asked again before the feed, after the feed arrives and before each picture.
bool BigAdContainerHolder_6::mayFetch() const { return http_ && (!offers_ || offers_->allowed()); }

int BigAdContainerHolder_6::randomNumber(int min, int max) {
    return static_cast<int>(std::floor(app_.random() * (1.0 + max - min))) + min;
}

void BigAdContainerHolder_6::initAD() {
    // A new query each time, so no cache on the way answers with an old feed.
    XML_URL =
        BuildSettings::FEED_BASE_URL + "/reclm/mobilegames.xml?" + std::to_string(randomNumber(1000, 9999));
    // Fetched once a run: after it came or failed, turning the offers on again asks nothing.
    if (!mayFetch() || feedRequest_ || feedAsked_) return;
    feedAsked_ = true;
    std::weak_ptr<bool> alive = aliveToken();
    feedRequest_ = http_->get({XML_URL, kMaxFeedBytes, kFeedTimeoutMs}, [this, alive](pf::HttpResponse& r) {
        if (alive.expired()) return;
        if (r.ok) {
            Complete(r);
        } else {
            errorHandler(r);
        }
    });
}

// Only the request in flight is forgotten; feedAsked_ stays set, so a failed feed is not asked for
// again.
void BigAdContainerHolder_6::errorHandler(pf::HttpResponse&) { feedRequest_ = 0; }

void BigAdContainerHolder_6::Complete(pf::HttpResponse& response) {
    const auto feed = readPromoFeed(response.body, BuildSettings::TYPE_DEVICE, BuildSettings::TYPE_CATEGORY,
                                    BuildSettings::TRACK_ID);
    if (!feed) {
        errorHandler(response);
        return;
    }
    feedRequest_ = 0;
    // Turned off while the feed was on its way: none of its pictures is asked for.
    if (!mayFetch()) return;
    // LoadImages cancels what the list before it had started, so when the feed holds several panel
    // lists the last one is the one shown.
    for (const auto& list : feed->panelLists) {
        _images = list;
        _total = static_cast<int>(_images.size());
        LoadImages();
    }
    for (const auto& entry : feed->miniEntries) {
        mMiniAdsActive = true;
        _delayMiniAds = entry.delay;
        for (const auto& list : entry.lists) {
            _imagesMiniAd = list;
            _totalMiniAd = static_cast<int>(_imagesMiniAd.size());
            LoadMiniAdsImages();
        }
    }
}

pf::Http::Id BigAdContainerHolder_6::loadPicture(const std::string& url,
                                                 std::function<void(pf::HttpResponse&)> loaded) {
    if (!mayFetch()) return 0;
    std::weak_ptr<bool> alive = aliveToken();
    return http_->get({url, kMaxPictureBytes, kPictureTimeoutMs},
                      [this, alive, loaded = std::move(loaded)](pf::HttpResponse& r) {
                          if (alive.expired()) return;
                          if (r.ok) {
                              loaded(r);
                          } else {
                              errorHandlerImages(r);
                          }
                      });
}

// Downloads and decodes must both be stopped before a new list starts. Their callbacks know only a
// slot index, so a late one from the old list would fill a slot of the new list and raise its
// count.
void BigAdContainerHolder_6::cancelAll(std::vector<pf::Http::Id>& ids,
                                       std::vector<pf::PictureLoader::Id>& decodes) {
    if (http_) {
        for (pf::Http::Id id : ids) http_->cancel(id);
    }
    ids.clear();
    for (pf::PictureLoader::Id id : decodes) app_.pictureLoader().cancel(id);
    decodes.clear();
}

void BigAdContainerHolder_6::decodePicture(const std::string& bytes, pf::PictureLimits limits,
                                           std::vector<pf::PictureLoader::Id>& ids,
                                           std::function<void(std::shared_ptr<pf::Texture>)> done) {
    std::weak_ptr<bool> alive = aliveToken();
    const auto id = app_.pictureLoader().load(bytes, limits, [alive, done = std::move(done)](auto texture) {
        if (!alive.expired()) done(std::move(texture));
    });
    if (id) ids.push_back(id);
}

void BigAdContainerHolder_6::LoadImages() {
    cancelAll(pictureRequests_, pictureDecodes_);
    _counter = 0;
    // The slots exist before the first request goes out, so pictures may arrive in any order and
    // each still lands at the index of its link in _images.
    _loaders.assign(static_cast<std::size_t>(_total), nullptr);
    for (int i = 0; i < _total; ++i) pictureRequests_.push_back(loadPicture(_images[i].url, ImageLoaded(i)));
}

void BigAdContainerHolder_6::LoadMiniAdsImages() {
    cancelAll(miniAdRequests_, miniAdDecodes_);
    _counterMiniAd = 0;
    _loadersMiniAd.assign(static_cast<std::size_t>(_totalMiniAd), nullptr);
    for (int i = 0; i < _totalMiniAd; ++i)
        miniAdRequests_.push_back(loadPicture(_imagesMiniAd[i].url, ImageMiniAdLoaded(i)));
}

std::function<void(pf::HttpResponse&)> BigAdContainerHolder_6::ImageLoaded(int i) {
    return [this, i](pf::HttpResponse& r) {
        if (i >= static_cast<int>(_loaders.size())) return;
        // Anything that does not decode leaves the slot empty: that picture shows nothing.
        decodePicture(r.body, kPanelPictureLimits, pictureDecodes_,
                      [this, i](std::shared_ptr<pf::Texture> texture) {
                          _loaders[i] = std::move(texture);
                          ++_counter;
                          // The panel is set up only when each picture of the list was downloaded
                          // and its decode reported back. With three pictures and one failed
                          // download the count stops at 2 and the panel stays as it was.
                          if (_counter == _total) SetupImage();
                      });
    };
}

std::function<void(pf::HttpResponse&)> BigAdContainerHolder_6::ImageMiniAdLoaded(int i) {
    return [this, i](pf::HttpResponse& r) {
        if (i >= static_cast<int>(_loadersMiniAd.size())) return;
        decodePicture(r.body, kMiniAdPictureLimits, miniAdDecodes_,
                      [this, i](std::shared_ptr<pf::Texture> texture) {
                          _loadersMiniAd[i] = std::move(texture);
                          ++_counterMiniAd;
                          if (_counterMiniAd == _totalMiniAd) mMiniAdsReady = true;
                      });
    };
}

void BigAdContainerHolder_6::errorHandlerImages(pf::HttpResponse&) {}

void BigAdContainerHolder_6::SetupImage() {
    // _total is at least 1 here, because a decode has just been counted, so the range 0 to _total
    // - 1 is never empty.
    _next = randomNumber(0, _total - 1);
    if (auto* ad = childAs<pf::Container>("container.ad")) {
        ad->buttonMode = true;
        ad->addEventListener(pf::EventType::CLICK, this, &BigAdContainerHolder_6::MouseClickHandler);
    }
    SetImage(_next);
    initContainer();
}

void BigAdContainerHolder_6::SetImage(int i) {
    auto* ad = childAs<pf::Container>("container.ad");
    if (!ad || i < 0 || i >= static_cast<int>(_loaders.size())) return;
    // Fitted into the 450 x 350 box and centred in it, its shape kept.
    auto picture = std::make_shared<pf::Picture>(_loaders[i]);
    ad->scaleX = ad->scaleY = 1;
    const double w = picture->width(), h = picture->height();
    // An empty picture has no size to divide by and is added unscaled. Otherwise the tighter side
    // decides: 900 x 350 gives s = min(0.5, 1) = 0.5, so it is drawn 450 x 175 at x 0, y 87.5.
    // Small pictures are enlarged by the same rule.
    if (w > 0 && h > 0) {
        const double s = std::min(kBoxWidth / w, kBoxHeight / h);
        picture->scaleX = picture->scaleY = s;
        picture->x = (kBoxWidth - w * s) / 2;
        picture->y = (kBoxHeight - h * s) / 2;
    }
    ad->addChild(picture);
    // Kept in step with the picture, since MouseClickHandler opens whatever link is held here.
    _text = _images[i].link;
}

void BigAdContainerHolder_6::ChangeImage() {
    if (auto* ad = childAs<pf::Container>("container.ad"); ad && ad->numChildren() > 0) ad->removeChildAt(0);
    _next += 1;
    // Wraps round to the first picture: with three pictures, index 2 is followed by 0. A single
    // picture is simply shown again.
    if (_next == _total) _next = 0;
    SetImage(_next);
}

void BigAdContainerHolder_6::initContainer() {
    // Has to be set before layOut, which does nothing until the panel is parked.
    parked_ = true;
    layOut();
    // closeBtn may still be visible at this point, which layOut takes for an open panel and leaves
    // x alone, so the parked place is set here as well.
    x = -StageHost::metricsOf(*this).STAGEWIDTHScale;
    if (pf::DisplayObject* open = child("openBtn")) {
        open->visible = true;
        open->addEventListener(pf::EventType::CLICK, this, &BigAdContainerHolder_6::Open);
    }
    if (auto* close = childAs<pf::Clip>("closeBtn")) {
        close->gotoAndStop(1);
        close->visible = false;
        close->addEventListener(pf::EventType::CLICK, this, &BigAdContainerHolder_6::Close);
    }
}

void BigAdContainerHolder_6::layOut() {
    if (!parked_) return;
    const StageMetrics& stage = StageHost::metricsOf(*this);
    // Only the tab keeps to the visible area's left edge while parked; the board, its
    // picture and its close button stay centred on the stage, so the open panel stands in the
    // middle of any screen.
    if (pf::DisplayObject* o = child("openBtn")) o->x -= stage.STAGEOFFSETTO0 - laidOutOffset_;
    // Remembering the offset already applied lets layOut run any number of times: going from 60 to
    // 100 moves the tab 40 further left, and a repeat at 100 moves it by 0.
    laidOutOffset_ = stage.STAGEOFFSETTO0;
    // Open or sliding in, it comes to rest at 0 whatever the shape; closed, one width out.
    const bool open = child("closeBtn") && child("closeBtn")->visible;
    // A slide out still in progress aims at the old width, so it is dropped and the panel goes
    // straight to its new parked place.
    if (!open) {
        slide.reset();
        x = -stage.STAGEWIDTHScale;
    }
}

void BigAdContainerHolder_6::slideTo(double target) {
    // A new slide takes over from the one in progress, from where the panel is now.
    slide.reset();
    slide = std::make_unique<pf::Tween>(app_, shared_from_this(), &pf::DisplayObject::x, x, target,
                                        kSlideSeconds);
}

// The visibility of closeBtn is also the record of whether the panel is open, which layOut reads.
// Open and Close therefore switch it before the slide begins, so a layout in mid-slide already
// sees the new state.
void BigAdContainerHolder_6::showOpenButton(bool open) {
    if (pf::DisplayObject* o = child("openBtn")) o->visible = open;
    if (pf::DisplayObject* c = child("closeBtn")) c->visible = !open;
}

void BigAdContainerHolder_6::Open(pf::Event&) {
    showOpenButton(false);
    slideTo(0);
}

void BigAdContainerHolder_6::Close(pf::Event&) {
    showOpenButton(true);
    slideTo(-StageHost::metricsOf(*this).STAGEWIDTHScale);
    // The picture is changed as the panel leaves, so the next opening shows the following one.
    ChangeImage();
}

void BigAdContainerHolder_6::MouseClickHandler(pf::Event&) {
    if (links_) links_->open(_text);
}

}  // namespace tractor
