#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clips/PromoFeed.h"
#include "code/hosts/FollowsResize.h"
#include "code/state/OfferConsent.h"
#include "platform/app/Application.h"
#include "platform/app/PictureLoader.h"
#include "platform/app/Tween.h"
#include "platform/backend/Http.h"
#include "platform/backend/Links.h"
#include "platform/display/Clip.h"

namespace tractor {

/// The cross-promotion panel (child `container` of `mobileBigAd`): fetches the promotion
/// feed once, loads the panel's pictures and the mini ads' pictures, and, once every panel
/// picture has loaded, parks itself one screen width to the left with its open button in
/// view. Open slides it in, close slides it out and puts the next picture in place, a tap
/// on the picture opens its link.
///
/// Nothing here retries or reports: a failed feed or picture leaves the panel where the
/// art placed it, waiting for good.
class BigAdContainerHolder_6 : public pf::Clip, public FollowsResize {
public:
    /// http and links may be null: nothing is then fetched, or opened. offers, when given,
    /// says whether the player lets the feed and its pictures be fetched (none: they are).
    BigAdContainerHolder_6(pf::Application& app, pf::Http* http, pf::Links* links,
                           OfferConsent* offers = nullptr);

    /// Largest feed document and largest picture accepted, in bytes.
    static constexpr std::size_t kMaxFeedBytes = 256 * 1024;
    static constexpr std::size_t kMaxPictureBytes = 4 * 1024 * 1024;
    static constexpr double kFeedTimeoutMs = 15000;
    static constexpr double kPictureTimeoutMs = 30000;
    /// The largest pictures kept: what the panel (450 x 350) and a mini ad (254 x 194) show
    /// at the largest screen density, about three times their boxes. A larger one (a
    /// publisher's picture made for a bigger screen) is scaled down to fit when decoded.
    static constexpr pf::PictureLimits kPanelPictureLimits{1350, 1050, true};
    static constexpr pf::PictureLimits kMiniAdPictureLimits{762, 582, true};
    /// The box a picture is shown in, design units.
    static constexpr double kBoxWidth = 450, kBoxHeight = 350;
    /// The slides in and out, in seconds.
    static constexpr double kSlideSeconds = 0.3;

    void initAD();
    void Complete(pf::HttpResponse& response);
    void errorHandler(pf::HttpResponse& response);
    void LoadImages();
    void LoadMiniAdsImages();
    std::function<void(pf::HttpResponse&)> ImageLoaded(int i);
    std::function<void(pf::HttpResponse&)> ImageMiniAdLoaded(int i);
    void errorHandlerImages(pf::HttpResponse& response);
    void SetupImage();
    void SetImage(int i);
    void ChangeImage();
    void initContainer();
    /// Once parked: the board and its buttons keep to the visible area's left edge, and the
    /// closed panel stays one screen width out, for the screen's present shape.
    void layOut() override;
    void Open(pf::Event& e);
    void Close(pf::Event& e);
    void MouseClickHandler(pf::Event& e);
    /// Whether the player lets the offers show (always where nobody asks).
    bool offersAllowed() const { return !offers_ || offers_->allowed(); }
    /// A random integer from min to max, both included.
    int randomNumber(int min, int max);

    std::string XML_URL;
    int _total = 0;
    std::vector<PromoImage> _images;
    /// Pixels of each loaded picture; empty until loaded, and for a file that is no picture.
    std::vector<std::shared_ptr<pf::Texture>> _loaders;
    int _counter = 0;
    int _next = 0;
    std::string _text;

    bool mMiniAdsActive = false;
    int _delayMiniAds = 0;
    int _totalMiniAd = 0;
    std::vector<PromoImage> _imagesMiniAd;
    std::vector<std::shared_ptr<pf::Texture>> _loadersMiniAd;
    int _counterMiniAd = 0;
    bool mMiniAdsReady = false;

    /// The slide in progress, if any.
    std::unique_ptr<pf::Tween> slide;

private:
    /// Whether anything may be fetched now: there is a network, and the player allows it.
    bool mayFetch() const;
    /// Starts a picture GET whose success goes to loaded and whose failure to errorHandlerImages.
    pf::Http::Id loadPicture(const std::string& url, std::function<void(pf::HttpResponse&)> loaded);
    /// Decodes a loaded picture off the game's thread; done gets its texture, or nullptr.
    void decodePicture(const std::string& bytes, pf::PictureLimits limits,
                       std::vector<pf::PictureLoader::Id>& ids,
                       std::function<void(std::shared_ptr<pf::Texture>)> done);
    /// Drops the picture loads and decodes of a replaced list, so they never count against
    /// the new one.
    void cancelAll(std::vector<pf::Http::Id>& ids, std::vector<pf::PictureLoader::Id>& decodes);
    void slideTo(double x);
    /// The open button while the panel is parked, the close button while it is in.
    void showOpenButton(bool open);
    bool parked_ = false;
    /// The visible area's left edge the board and buttons were last moved for.
    int laidOutOffset_ = 0;

    pf::Application& app_;
    pf::Http* http_;
    pf::Links* links_;
    OfferConsent* offers_;
    pf::Http::Id feedRequest_ = 0;
    bool feedAsked_ = false;
    std::vector<pf::Http::Id> pictureRequests_;
    std::vector<pf::Http::Id> miniAdRequests_;
    std::vector<pf::PictureLoader::Id> pictureDecodes_;
    std::vector<pf::PictureLoader::Id> miniAdDecodes_;
};

}  // namespace tractor
