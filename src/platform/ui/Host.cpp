#include "platform/ui/Host.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>

#include "platform/ui/Path.h"
#include "platform/ui/Surface.h"

namespace bramblet::ui {
namespace {

constexpr double kPanelRadius = 12;
constexpr double kWheelStep = 40;  // points per notch of a mouse wheel

QAccessible::Role roleFor(AccessibilityTraits traits) {
  if (traits & AccessibilityTrait::modal) return QAccessible::Dialog;
  if (traits & AccessibilityTrait::adjustable) return QAccessible::SpinBox;
  if (traits & AccessibilityTrait::button) return QAccessible::Button;
  if (traits & AccessibilityTrait::header) return QAccessible::Heading;
  if (traits & AccessibilityTrait::image) return QAccessible::Graphic;
  if (traits & AccessibilityTrait::staticText) return QAccessible::StaticText;
  return QAccessible::Grouping;
}

// One element of the view tree as the accessibility layer sees it.
class ElementAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ElementAccessible(Host* host, Identity id) : host_(host), id_(id) {}

  bool isValid() const override { return element() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return host_->window()->windowHandle(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(host_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    const AccessibleElement* e = element();
    if (!e) return {};
    if (kind == QAccessible::Name) return QString::fromStdString(e->label);
    if (kind == QAccessible::Value) return QString::fromStdString(e->value);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const AccessibleElement* e = element();
    if (!e) return {};
    return QRect(host_->mapToGlobal(e->frame.topLeft().toPoint()), e->frame.size().toSize());
  }
  QAccessible::Role role() const override {
    const AccessibleElement* e = element();
    return e ? roleFor(e->traits) : QAccessible::NoRole;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    const AccessibleElement* e = element();
    if (!e) {
      state.invalid = true;
      return state;
    }
    state.disabled = !e->enabled;
    state.selected = (e->traits & AccessibilityTrait::selected) != 0;
    state.selectable = state.selected;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override {
    const AccessibleElement* e = element();
    QStringList names;
    if (!e) return names;
    if (e->action && e->enabled) names << pressAction();
    if (e->adjust) names << increaseAction() << decreaseAction();
    return names;
  }
  void doAction(const QString& name) override {
    const AccessibleElement* e = element();
    if (!e) return;
    // Copies: the action may rebuild the elements.
    if (name == pressAction() && e->action && e->enabled) {
      auto action = e->action;
      host_->withoutAnimation(action);
    } else if (e->adjust && (name == increaseAction() || name == decreaseAction())) {
      auto adjust = e->adjust;
      bool up = name == increaseAction();
      host_->withoutAnimation([adjust, up] { adjust(up); });
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  const AccessibleElement* element() const {
    for (const AccessibleElement& e : host_->accessibleElements()) {
      if (e.id == id_) return &e;
    }
    return nullptr;
  }
  Host* host_;
  Identity id_;
};

// The host widget: its children are the view's elements.
class HostAccessible : public QAccessibleWidget {
 public:
  explicit HostAccessible(Host* host) : QAccessibleWidget(host, QAccessible::Client), host_(host) {}
  int childCount() const override { return int(host_->accessibleElements().size()); }
  QAccessibleInterface* child(int index) const override { return host_->accessibleElement(index); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < childCount(); ++i) {
      if (host_->accessibleElement(i) == child) return i;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = childCount() - 1; i >= 0; --i) {
      QAccessibleInterface* element = host_->accessibleElement(i);
      if (element && element->rect().contains(x, y)) return element;
    }
    return nullptr;
  }

 private:
  Host* host_;
};

QAccessibleInterface* hostFactory(const QString&, QObject* object) {
  if (auto* host = dynamic_cast<Host*>(object)) return new HostAccessible(host);
  return nullptr;
}

}  // namespace

Host::Host(std::function<View()> body, Environment env, QSizeF size, Chrome chrome, QWidget* parent)
    : QWidget(parent), chrome_(chrome) {
  static const bool installed = [] {
    QAccessible::installFactory(hostFactory);
    return true;
  }();
  (void)installed;
  clock_.start();
  env.windowVisible = false;  // until the window is first painted
  scene_ = std::make_unique<Scene>(std::move(body), std::move(env), size,
                                   [this] { return clock_.nsecsElapsed() / 1e9; });
  scene_->setRebuildHooks([this] { postRebuild(); },
                          [this](const Transaction& transaction) { rebuildNow(&transaction); });
  if (chrome_ == Chrome::panel) {
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
  }
  setFixedSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  frameTimer_.setSingleShot(true);
  connect(&frameTimer_, &QTimer::timeout, this, [this] { rebuildNow(); });
  refreshAccessibility();
}

Host::~Host() {
  for (const auto& [identity, id] : accessibleIds_) QAccessible::deleteAccessibleInterface(id);
}

void Host::setOpaqueFill(std::optional<Color> fill) {
  opaqueFill_ = std::move(fill);
  update();
}

void Host::setNeedsRebuild() { scene_->setNeedsRebuild(); }

void Host::setEnvironment(Environment env) {
  rebuildPosted_ = false;  // the rebuild below takes in every change so far
  scene_->setEnvironment(std::move(env));
  rebuilt();
}

void Host::postRebuild() {
  if (rebuildPosted_) return;
  rebuildPosted_ = true;
  QTimer::singleShot(0, this, [this] {
    if (rebuildPosted_) rebuildNow();
  });
}

void Host::withAnimation(const Animation& animation, const std::function<void()>& change) {
  scene_->withAnimation(animation, change);
}

void Host::withoutAnimation(const std::function<void()>& change) {
  scene_->withoutAnimation(change);
}

void Host::rebuildNow(const Transaction* transaction) {
  rebuildPosted_ = false;
  scene_->rebuild(transaction);
  rebuilt();
}

void Host::rebuilt() {
  refreshAccessibility();
  update();
  scheduleFrame();
}

void Host::scheduleFrame() {
  auto interval = scene_->state().nextFrameInterval();
  bool exposed =
      isVisible() && (!window()->windowHandle() || window()->windowHandle()->isExposed());
  if (!interval || !exposed) {
    frameTimer_.stop();
    return;
  }
  // A sooner frame wins over one due later (an animation under a timeline of minutes).
  const int due = int(std::lround(*interval * 1000));
  if (!frameTimer_.isActive() || frameTimer_.remainingTime() > due) frameTimer_.start(due);
}

void Host::handled(bool changed) {
  if (changed) setNeedsRebuild();
}

void Host::paintEvent(QPaintEvent*) {
  scene_->setWindowVisible(true);  // painting: shown and exposed
  QPainter widgetPainter(this);
  // The pixels of the device actually painted: the window's backing store, or an image the
  // widget is rendered into at a ratio of its own.
  double scale = widgetPainter.paintEngine()->paintDevice()->devicePixelRatioF();
  QImage frame =
      Surface::make(QSize(int(std::ceil(width() * scale)), int(std::ceil(height() * scale))));
  if (opaqueFill_) frame.fill(opaqueFill_->resolve(scene_->environment()));
  {
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    scene_->draw(painter, frame.rect());
    if (chrome_ == Chrome::panel && !opaqueFill_) roundCorners(painter, scale);
  }
  frame.setDevicePixelRatio(scale);
  widgetPainter.setCompositionMode(QPainter::CompositionMode_Source);
  widgetPainter.drawImage(QPointF(0, 0), frame);
  scheduleFrame();
}

void Host::roundCorners(QPainter& painter, double scale) {
  // An antialiased mask applied only where it differs from the plain rectangle: the corners.
  QRectF panel(QPointF(0, 0), scene_->size());
  QRect device = QTransform::fromScale(scale, scale).mapRect(panel).toAlignedRect();
  if (cornerMask_.size() != device.size()) {
    cornerMask_ = Surface::make(device.size());
    QPainter maskPainter(&cornerMask_);
    maskPainter.setRenderHint(QPainter::Antialiasing);
    maskPainter.scale(scale, scale);
    maskPainter.fillPath(
        Path()
            .roundedRect(QRectF(QPointF(0, 0), panel.size()), CornerRadii::all(kPanelRadius))
            .qpath(),
        Qt::black);
  }
  int corner = int(std::ceil(kPanelRadius * 1.6 * scale));
  painter.save();
  painter.resetTransform();
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  for (QPoint at :
       {QPoint(0, 0), QPoint(device.width() - corner, 0), QPoint(0, device.height() - corner),
        QPoint(device.width() - corner, device.height() - corner)}) {
    QRect square(at, QSize(corner, corner));
    painter.drawImage(square.translated(device.topLeft()), cornerMask_, square);
  }
  painter.restore();
}

void Host::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  handled(scene_->router().mouseDown(event->position()));
}

void Host::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  handled(scene_->router().mouseUp(event->position()));
}

void Host::mouseMoveEvent(QMouseEvent* event) {
  handled(scene_->router().mouseMove(event->position()));
}

void Host::leaveEvent(QEvent* event) {
  handled(scene_->router().mouseLeave());
  QWidget::leaveEvent(event);
}

void Host::wheelEvent(QWheelEvent* event) {
  // Trackpads report pixels, wheels report eighths of a degree (120 per notch).
  double delta = !event->pixelDelta().isNull() ? -event->pixelDelta().y()
                                               : -event->angleDelta().y() / 120.0 * kWheelStep;
  handled(scene_->router().wheel(event->position(), delta));
}

void Host::keyPressEvent(QKeyEvent* event) {
  if (scene_->router().key(event->key(), event->modifiers())) {
    setNeedsRebuild();
    return;
  }
  QWidget::keyPressEvent(event);
}

void Host::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  setNeedsRebuild();
}

void Host::hideEvent(QHideEvent* event) {
  frameTimer_.stop();
  scene_->setWindowVisible(false);
  QWidget::hideEvent(event);
}

bool Host::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    auto text = scene_->router().tooltip(help->pos());
    if (text) {
      QToolTip::showText(help->globalPos(), QString::fromStdString(*text), this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

void Host::refreshAccessibility() {
  elements_ = accessibilityElements(scene_->tree());
  std::set<Identity> present;
  for (const AccessibleElement& element : elements_) present.insert(element.id);
  for (auto it = accessibleIds_.begin(); it != accessibleIds_.end();) {
    if (present.contains(it->first)) {
      ++it;
      continue;
    }
    QAccessible::deleteAccessibleInterface(it->second);
    it = accessibleIds_.erase(it);
  }
  if (QAccessible::isActive()) {
    QAccessibleEvent changed(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&changed);
  }
}

QAccessibleInterface* Host::accessibleElement(int index) {
  if (index < 0 || index >= int(elements_.size())) return nullptr;
  Identity identity = elements_[std::size_t(index)].id;
  auto found = accessibleIds_.find(identity);
  if (found == accessibleIds_.end()) {
    auto* element = new ElementAccessible(this, identity);
    found =
        accessibleIds_.emplace(identity, QAccessible::registerAccessibleInterface(element)).first;
  }
  return QAccessible::accessibleInterface(found->second);
}

}  // namespace bramblet::ui
