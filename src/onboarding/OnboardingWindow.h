#pragma once

#include <memory>

#include "onboarding/OnboardingView.h"
#include "platform/desktop/QtTitledWindow.h"
#include "platform/desktop/TitledWindow.h"
#include "platform/ui/Environment.h"
#include "platform/ui/Host.h"

namespace bramblet {

// The first run's window on this desktop: the onboarding view in a view host with the
// desktop's title bar, 520 x 480 and never resized, redrawn at
// every change the view shows. Closing hides it; it goes when its owner lets it go.
class OnboardingWindow : public TitledWindow {
 public:
  static constexpr double width = 520;
  static constexpr double height = 480;

  OnboardingWindow(std::shared_ptr<OnboardingView> view, ui::Environment environment);

  void setTitle(const std::string& text) override { window_->setTitle(text); }
  void present() override { window_->present(); }
  void close() override { window_->close(); }
  bool isVisible() const override { return window_->isVisible(); }
  void setOnClose(std::function<void()> action) override { window_->setOnClose(std::move(action)); }
  void setOnBecameActive(std::function<void()> action) override {
    window_->setOnBecameActive(std::move(action));
  }

  ui::Host& host() const { return *host_; }

 private:
  std::shared_ptr<OnboardingView> view_;
  std::unique_ptr<ui::Host> host_;
  std::unique_ptr<QtTitledWindow> window_;
};

}  // namespace bramblet
