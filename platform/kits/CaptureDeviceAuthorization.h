#pragma once
// Stands in for the system's camera-permission check: the video authorisation status of
// the app, and the system prompt that asks the user for camera access. Tests set the
// status, may say that the capture-device class cannot report one (an older system), and
// answer the prompt as the user.
//
//   if (kits::CaptureDeviceAuthorization::authorizationStatusForVideo() == kits::AuthorizationStatus::NotDetermined)
//       kits::CaptureDeviceAuthorization::requestAccessForVideo([](bool granted) { ... });
//   kits::CaptureDeviceAuthorization::simulateUserAnswer(true);   // a test, acting as the user
//
// An answer becomes the status (Authorized or Denied), as the system remembers it.
//
// Threading: main thread only; completions run later on the main queue.

#include <cstddef>
#include <functional>

namespace vyx::kits {

// The platform's status numbers.
enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

class CaptureDeviceAuthorization {
public:
    // False on a system whose capture-device class has no authorisation status.
    static bool canReportAuthorizationStatus();
    static AuthorizationStatus authorizationStatusForVideo();
    // Shows the system prompt; the user's answer reaches the completion on the main queue.
    static void requestAccessForVideo(std::function<void(bool granted)> completion);

    // --- For tests ---
    static void setCanReportAuthorizationStatus(bool can);
    static void setAuthorizationStatus(AuthorizationStatus status);
    // How many prompts were shown, and how many wait for the user.
    static std::size_t promptCount();
    static std::size_t pendingPromptCount();
    // The user answers every waiting prompt; their completions are queued on the main queue.
    static void simulateUserAnswer(bool granted);
    // Reports a status, NotDetermined, no prompts.
    static void resetForTesting();
};

}  // namespace vyx::kits
