// The client ad-event bus: event kinds, the listener interface and the per-runtime bus that
// carries ad moments from the channel SDK to scene components.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/reflect/Value.h"
#include "shipped/release/GlobalObject.h"

namespace engine {
class Object;
}

namespace Pravik {

/// Client events about ads (stored numbers).
enum class ClientEventType : std::int32_t {
  ReturnGame = 0,
  ShowBanner = 1,
  HideBanner = 2,
  ShowInter = 3,
  ShowVideo = 4,
  ShowBigNative = 5,
};

/// The type's name ("ShowBanner", …; the number for an unnamed value).
std::string ClientEventTypeName(ClientEventType type);

/// Receives client events it registered for.
class IClientEventListener {
 public:
  virtual ~IClientEventListener() = default;
  /// One event with its parameters (none for the events of this game).
  virtual void OnClientEventHandler(ClientEventType type, const std::vector<engine::Value>& param) = 0;
};

/// The bus: listeners per event type, called from the last registered to the first. A listener
/// that is an engine object is held weakly: once destroyed it is no longer called.
class EventManager : public Fennor::Kolbrin::GlobalObject<EventManager> {
 public:
  EventManager() = default;
  /// Appends `listener` for `type`; a second registration is refused with a log line.
  void RegisterClientEventListener(ClientEventType type, IClientEventListener* listener);
  /// Removes the first registration of `listener` for `type`; unknown ones change nothing.
  void UnRegisterClientEventListener(ClientEventType type, IClientEventListener* listener);
  /// Calls every listener of `type`, last registered first; a type without listeners is ignored.
  void DispatchClientEvent(ClientEventType type, const std::vector<engine::Value>& param = {});
  /// Listeners registered for `type` (destroyed ones included until the next dispatch drops them).
  int ListenerCount(ClientEventType type) const;

 private:
  struct Entry {
    IClientEventListener* listener;
    /// Set when the listener is an engine object: dispatch skips it once destroyed.
    engine::Ref<engine::Object> object;
    bool isObject;
    bool alive() const { return !isObject || static_cast<bool>(object); }
  };
  std::map<ClientEventType, std::vector<Entry>> _clientEventListener;
};

}  // namespace Pravik
