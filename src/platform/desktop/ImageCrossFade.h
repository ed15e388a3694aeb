#pragma once

#include <QImage>

namespace bramblet {

// One picture fading linearly into another, as the tray shows a change it cannot animate
// otherwise. The pictures may differ in size: both are drawn over the new one's.
class ImageCrossFade {
 public:
  ImageCrossFade(QImage from, QImage to, double duration);

  // The picture `elapsed` seconds in: the old one at 0, the new one from the duration on.
  QImage frame(double elapsed) const;
  bool isFinished(double elapsed) const { return elapsed >= duration_; }

 private:
  QImage from_;
  QImage to_;
  double duration_;
};

}  // namespace bramblet
