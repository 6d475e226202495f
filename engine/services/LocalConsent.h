#pragma once
// LocalConsent: the stand-in consent SDK. Whether the player is inside the consent region is a
// setting; inside it the first start asks once through a presenter (the consent dialog) and
// the answer is remembered in "consent.json" of the data directory, with what the last update
// learnt about the privacy options. A file that cannot be read counts as no answer yet.

#include "engine/services/Consent.h"
#include "engine/services/ServiceQueue.h"

namespace lh {

class LocalConsent : public Consent {
 public:
  static constexpr const char* kFileName = "consent.json";

  // Asks the player; calls `answered(accepted)` once.
  using Presenter = std::function<void(std::function<void(bool accepted)> answered)>;

  // An empty `path` remembers nothing between starts.
  LocalConsent(ServiceQueue& queue, std::string path, bool inRegion);

  void requestInfoUpdate(const ConsentRequest& request, Done done) override;
  PrivacyOptionsStatus privacyOptionsStatus() const override { return privacy_; }
  void loadAndShowFormIfRequired(Done done) override;
  void showPrivacyOptionsForm(Done done) override;

  void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
  bool answered() const { return answered_; }
  bool accepted() const { return accepted_; }
  bool updated() const { return updated_; }

 private:
  void ask(Done done);
  void remember() const;

  ServiceQueue& queue_;
  std::string path_;
  bool inRegion_;
  bool updated_ = false;   // this start's update has completed
  bool answered_ = false;
  bool accepted_ = false;
  bool asking_ = false;
  PrivacyOptionsStatus privacy_ = PrivacyOptionsStatus::Unknown;
  Presenter presenter_;
};

}  // namespace lh
