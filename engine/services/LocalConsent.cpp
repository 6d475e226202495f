/*
 * Holds the player's consent answer, read from a JSON file on construction and written back when
 * an answer arrives or an update completes after one. requestInfoUpdate() has to complete before
 * loadAndShowFormIfRequired() will go on to the form; showPrivacyOptionsForm() asks without that
 * check. Both reach ask(), which lets one form be open at a time, and results come back through
 * the queue.
 */
#include "engine/services/LocalConsent.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>

namespace lh {

LocalConsent::LocalConsent(ServiceQueue& queue, std::string path, bool inRegion)
    : queue_(queue), path_(std::move(path)), inRegion_(inRegion) {
  std::error_code ec;
  if (path_.empty() || !std::filesystem::exists(path_, ec)) return;
  std::ifstream in(path_, std::ios::binary);
  // With exceptions off, broken text gives a discarded value, tested below.
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log::warn("The remembered consent answer could not be read; the player is asked again");
    return;
  }
  // Unless "answered" is true, the rest of the file is ignored and the player counts as not asked.
  if (auto it = doc.find("answered"); it == doc.end() || !it->is_boolean() || !it->get<bool>()) return;
  answered_ = true;
  auto accepted = doc.find("accepted");
  // A missing or mistyped value counts as refused.
  accepted_ = accepted != doc.end() && accepted->is_boolean() && accepted->get<bool>();
  if (auto it = doc.find("privacy_options_required"); it != doc.end() && it->is_boolean())
    privacy_ = it->get<bool>() ? PrivacyOptionsStatus::Required : PrivacyOptionsStatus::NotRequired;
}

void LocalConsent::requestInfoUpdate(const ConsentRequest& request, Done done) {
  const bool region = inRegion_ || (request.debug && request.debugGeographyEea);
  queue_.post([this, region, done = std::move(done)] {
    // A debug request that selects the region keeps it selected for later updates, because this
    // value feeds the next one.
    inRegion_ = region;
    updated_ = true;
    privacy_ = region ? PrivacyOptionsStatus::Required : PrivacyOptionsStatus::NotRequired;
    // Stores the fresh privacy status beside the answer; with no answer yet, nothing is written.
    if (answered_) remember();
    if (done) done(std::nullopt);
  });
}

void LocalConsent::loadAndShowFormIfRequired(Done done) {
  if (!updated_) {
    queue_.post([done = std::move(done)] {
      if (done) done(std::string("The consent information was not updated"));
    });
    return;
  }
  if (!inRegion_ || answered_) {
    queue_.post([done = std::move(done)] {
      if (done) done(std::nullopt);
    });
    return;
  }
  ask(std::move(done));
}

void LocalConsent::showPrivacyOptionsForm(Done done) { ask(std::move(done)); }

void LocalConsent::ask(Done done) {
  if (!presenter_ || asking_) {
    const char* why = asking_ ? "The consent form is already open" : "There is no consent form to show";
    queue_.post([done = std::move(done), why] {
      if (done) done(std::string(why));
    });
    return;
  }
  asking_ = true;
  // Shared by copies of the callback, so a repeated answer is dropped and cannot overwrite the
  // first.
  auto once = std::make_shared<bool>(false);
  presenter_([this, once, done = std::move(done)](bool accepted) {
    if (*once) return;
    *once = true;
    queue_.post([this, accepted, done] {
      asking_ = false;
      answered_ = true;
      accepted_ = accepted;
      remember();
      if (done) done(std::nullopt);
    });
  });
}

void LocalConsent::remember() const {
  if (path_.empty()) return;
  nlohmann::json doc = {{"answered", answered_}, {"accepted", accepted_}};
  // Unknown is left out, so the next start also reads it as Unknown.
  if (privacy_ != PrivacyOptionsStatus::Unknown) doc["privacy_options_required"] = privacy_ == PrivacyOptionsStatus::Required;
  // Written beside the file and renamed over it, so a crash leaves the old answer or the new.
  const std::string temp = path_ + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << doc.dump() << '\n';
    if (!out) {
      log::warn("Could not remember the consent answer");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path_, ec);
  if (ec) log::warn("Could not remember the consent answer: {}", ec.message());
}

}  // namespace lh
