/*
 * Keeps a registry of enabled language labels and rewrites them from the tables when the language
 * changes. Refresh finds the text, mirrors the layout for right-to-left languages, sets the font
 * and passes the text through compose if there is one. ShowTableText and ShowOutsideText write to
 * the label directly and first disable its LanguageLabel, so that RefreshAll leaves their text
 * alone.
 */
#include "localisation/LanguageLabel.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "state/Modules.h"

namespace {
std::vector<LanguageLabel*>& Enabled() {
  static std::vector<LanguageLabel*> labels;
  return labels;
}

// Called on disable and on destroy; forgetting a label that is no longer listed does nothing.
void Forget(LanguageLabel* label) {
  auto& labels = Enabled();
  labels.erase(std::remove(labels.begin(), labels.end(), label), labels.end());
}

// Right-to-left languages read from the right: left and right alignments swap.
TextAnchor Mirrored(TextAnchor a) {
  // Relies on anchors numbered in rows of three: 3 becomes 5, 5 becomes 3, and 4 stays in the
  // middle.
  int row = static_cast<int>(a) / 3, column = static_cast<int>(a) % 3;
  return static_cast<TextAnchor>(row * 3 + (2 - column));
}

const std::string* TableText(const std::string& key, int entry, int language) {
  // A negative entry selects a single-text key; zero and up is a position in a list key.
  if (entry < 0) {
    const LocalText* text = AllLanguages::Find(key);
    return text ? &AllLanguages::Text(*text, language) : nullptr;
  }
  const std::vector<LocalText>* list = AllLanguages::FindList(key);
  if (!list || entry >= static_cast<int>(list->size())) return nullptr;
  return &AllLanguages::Text((*list)[static_cast<size_t>(entry)], language);
}
}  // namespace

void LanguageLabel::OnEnable() {
  Enabled().push_back(this);
  Refresh();
}

void LanguageLabel::OnDisable() {
  Forget(this);
}

void LanguageLabel::OnDestroy() {
  Forget(this);
}

void LanguageLabel::Refresh() {
  Label* label = GetComponent<Label>();
  if (!label) return;
  int language = Modules::indexLanguage;
  const std::string* text = TableText(key, entry, language);
  if (!text) return;  // an unknown key leaves the label as it was
  Mirror(*label, AllLanguages::IsRightToLeft(language));
  label->richText = true;
  label->font = AllLanguages::FontOf(role, language);
  label->text = compose ? compose(*text) : *text;
}

void LanguageLabel::Mirror(Label& label, bool rightToLeft) {
  auto* rect = GetComponent<RectTransform>();
  // Captured once, before the first change. Capturing again after mirroring would make the
  // mirrored layout the base. Later refreshes start from this copy, so they overwrite any
  // alignment or position set on the label in between.
  if (!knowsLayout_) {
    alignment_ = label.alignment;
    if (rect) {
      anchorMin_ = rect->anchorMin;
      anchorMax_ = rect->anchorMax;
      pivot_ = rect->pivot;
      position_ = rect->anchoredPosition;
    }
    knowsLayout_ = true;
  }
  label.alignment = rightToLeft ? Mirrored(alignment_) : alignment_;
  if (!rect) return;
  rect->anchorMin = anchorMin_;
  rect->anchorMax = anchorMax_;
  rect->pivot = pivot_;
  rect->anchoredPosition = position_;
  if (!rightToLeft) return;
  // The anchors trade places as they flip, which keeps min below max: 0.1 and 0.4 become 0.6 and
  // 0.9.
  rect->anchorMin.x = 1 - anchorMax_.x;
  rect->anchorMax.x = 1 - anchorMin_.x;
  rect->pivot.x = 1 - pivot_.x;
  rect->anchoredPosition.x = -position_.x;
}

void LanguageLabel::RefreshAll() {
  std::vector<LanguageLabel*> labels = Enabled();  // a refresh may enable or disable others
  for (LanguageLabel* label : labels) label->Refresh();
}

LanguageLabel* LanguageLabel::Attach(Label& label, std::string_view key, int entry) {
  auto* language = label.gameObject->AddComponent<LanguageLabel>();
  language->key = std::string(key);
  language->entry = entry;
  language->role = SlotOf(AllLanguages::SlotOfKey(key)).role;
  // The key, entry and role are set only after AddComponent, so the text must be shown here and
  // not left to OnEnable.
  language->Refresh();
  return language;
}

void ShowTableText(Label& label, const LocalText& text, FontRole role) {
  if (auto* language = label.GetComponent<LanguageLabel>()) language->SetEnabled(false);
  label.richText = true;
  label.font = AllLanguages::FontOf(role, Modules::indexLanguage);
  label.text = AllLanguages::Current(text);
}

void ShowOutsideText(Label& label, std::string_view text) {
  if (auto* language = label.GetComponent<LanguageLabel>()) language->SetEnabled(false);
  label.richText = false;
  label.font = AllLanguages::FontA(Modules::indexLanguage);
  label.text = std::string(text);
}

void ShowTableLabels(const std::vector<TableLabel>& labels) {
  for (const TableLabel& table : labels) {
    Label* label = table.label.Get();
    if (!label) continue;
    if (auto* language = label->GetComponent<LanguageLabel>())
      language->Refresh();
    else
      LanguageLabel::Attach(*label, table.key);
  }
}
