#pragma once

#include <string>
#include <vector>

namespace bramblet {

// The desktop's handlers: open a folder in the file manager, show one file selected there.
class Workspace {
 public:
  virtual ~Workspace() = default;
  // A file URL of a folder, or one of the fixed addresses the workspace was made with. Anything
  // else (a file that would be launched, another scheme) is refused: false.
  virtual bool open(const std::string& url) = 0;
  // Shows the file of a file URL selected in the file manager, or else opens its folder. Never
  // opens the file itself. False when the URL is refused.
  virtual bool reveal(const std::string& fileUrl) = 0;
  // Shows the Trash in the file manager, or else opens the folder holding its items.
  virtual void openTrash() = 0;
};

class FakeWorkspace : public Workspace {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return accepts;
  }
  bool reveal(const std::string& fileUrl) override {
    revealed.push_back(fileUrl);
    return accepts;
  }
  void openTrash() override { ++trashOpenings; }
  bool accepts = true;
  int trashOpenings = 0;
  std::vector<std::string> opened;
  std::vector<std::string> revealed;
};

}  // namespace bramblet
