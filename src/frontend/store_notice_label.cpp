#include "frontend/store_notice_label.h"

#include <utility>

#include "state/store_notice.h"

namespace wildpath {

void StoreNoticeLabel::describe(engine::ClassBuilder<StoreNoticeLabel>& c) {
  c.field("label", &StoreNoticeLabel::label, "the text it shows");
}

void StoreNoticeLabel::start() {
  if (!label) label = getComponent<engine::Text>();
  // Told once: a menu opened again later in the run has nothing to say.
  std::string text = std::exchange(engine().service<StoreNotice>().text, {});
  if (text.empty() || !label) {
    object().setActive(false);
    return;
  }
  label->text = std::move(text);
}

}  // namespace wildpath
