// Bound calls of wired events: invoking them by name and copying them for `Instantiate`.
#include "engine/reflect/WiredEvent.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void WiredEventBase::AddBoundCall(Ref<Object> target, std::string method) {
  BoundCall c;
  c.target = std::move(target);
  c.method = std::move(method);
  calls_.push_back(std::move(c));
}

void WiredEventBase::AddBoundCall(Ref<Object> target, std::string method, Value constant) {
  BoundCall c;
  c.target = std::move(target);
  c.method = std::move(method);
  c.argument = BoundArgument::Constant;
  c.constant = std::move(constant);
  calls_.push_back(std::move(c));
}

void WiredEventBase::CopyBoundCallsFrom(const WiredEventBase& src, const CopyContext& ctx) {
  std::vector<BoundCall> copy = src.calls_;
  for (BoundCall& c : copy) {
    if (Object* t = c.target.get()) c.target = Ref<Object>(ctx.Map(t));
    if (c.constant.kind() == Value::Kind::Object)
      if (Object* o = c.constant.AsObject().get()) c.constant = Value(ctx.Map(o));
  }
  calls_ = std::move(copy);
}

void WiredEventBase::InvokeBound(const Value* eventArgument) const {
  // A call may replace or destroy this event: work on a copy.
  std::vector<BoundCall> calls = calls_;
  for (const BoundCall& c : calls) {
    Object* target = c.target.get();
    if (!target) continue;
    const Value* arg = nullptr;
    if (c.argument == BoundArgument::Constant) arg = &c.constant;
    if (c.argument == BoundArgument::EventArgument) arg = eventArgument;
    ReflectResult r;
    std::exception_ptr thrown;
    try {
      r = TypeRegistry::InvokeMethod(target, c.method, arg);
    } catch (...) {
      thrown = std::current_exception();
    }
    // The call may have destroyed its target: the context is read again through the handle.
    if (thrown) {
      Guarded(c.target.get(), [&] { std::rethrow_exception(thrown); });
    } else if (!r) {
      Log::Error("Bound call '" + c.method + "' failed: " + r.error, c.target.get());
    }
  }
}

}  // namespace engine
