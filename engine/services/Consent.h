#pragma once
// Consent: the consent SDK as the game sees it: an update of the user's consent information
// for this start, the privacy-options requirement, and the consent form, shown only when the
// user must still answer. Completions run on the main thread; an empty error means success.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lh {

struct ConsentRequest {
  bool tagForUnderAgeOfConsent = false;
  // Debug settings, attached only for test runs.
  bool debug = false;
  bool debugGeographyEea = false;
  std::vector<std::string> testDeviceIds;
};

enum class PrivacyOptionsStatus : uint8_t { Unknown, Required, NotRequired };

class Consent {
 public:
  using Done = std::function<void(const std::optional<std::string>& error)>;
  virtual ~Consent() = default;
  virtual void requestInfoUpdate(const ConsentRequest& request, Done done) = 0;
  // What is known now: before this start's update has completed, what the last start learnt.
  virtual PrivacyOptionsStatus privacyOptionsStatus() const = 0;
  virtual void loadAndShowFormIfRequired(Done done) = 0;
  // Asks again (a user reviewing earlier choices).
  virtual void showPrivacyOptionsForm(Done done) = 0;
};

}  // namespace lh
