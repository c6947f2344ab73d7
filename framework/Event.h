#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "framework/Runtime.h"

// One event of one control. A method of the window is bound as its handler; raising the
// event runs the handler guarded, so an exception it lets escape is reported by the runtime
// and never crosses Qt's event loop. An event without handler, or whose handler failed,
// gives the result type's default (false for a Boolean).
template <typename Signature>
class Event;

template <typename R, typename... Args>
class Event<R(Args...)> {
 public:
  template <typename Receiver, typename Method>
  void Bind(Receiver* receiver, Method method) {
    handler_ = [receiver, method](Args... args) -> R {
      return (receiver->*method)(std::forward<Args>(args)...);
    };
  }

  bool IsBound() const { return static_cast<bool>(handler_); }

  R Raise(Args... args) const {
    if constexpr (std::is_void_v<R>) {
      if (handler_) Runtime::Guarded([&] { handler_(std::forward<Args>(args)...); });
    } else {
      R result{};
      if (handler_) Runtime::Guarded([&] { result = handler_(std::forward<Args>(args)...); });
      return result;
    }
  }

 private:
  std::function<R(Args...)> handler_;
};
