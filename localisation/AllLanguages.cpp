#include "localisation/AllLanguages.h"

const LocalText AllLanguages::listLanguage = {"English", "Русский",   "Français",  "Deutsche",
                                              "Español", "Português", "عربى",      "日本語",
                                              "한국어",  "中文",      "Tiếng Việt"};
const LocalText AllLanguages::listLangShort = {"EN", "RU", "FR", "DE", "ES", "PT",
                                               "SA", "JP", "KR", "CN", "VN"};
const std::string AllLanguages::gameName = "Zorvane - Multiplayer Runner";

const LocalText AllLanguages::playSwipeLeft = {
    "Swipe left",         "Проведите влево",        "Glissez à gauche",
    "Nach links wischen", "Desliza a la izquierda", "Deslize para a esquerda",
    "اسحب لليسار",        "左にスワイプ",           "왼쪽으로 밀기",
    "向左滑动",           "Vuốt sang trái"};
const LocalText AllLanguages::playSwipeRight = {"Swipe right",          "Проведите вправо",
                                                "Glissez à droite",     "Nach rechts wischen",
                                                "Desliza a la derecha", "Deslize para a direita",
                                                "اسحب لليمين",          "右にスワイプ",
                                                "오른쪽으로 밀기",      "向右滑动",
                                                "Vuốt sang phải"};
const LocalText AllLanguages::playSwipeUp = {"Swipe up",
                                             "Проведите вверх",
                                             "Glissez vers le haut",
                                             "Nach oben wischen",
                                             "Desliza hacia arriba",
                                             "Deslize para cima",
                                             "اسحب للأعلى",
                                             "上にスワイプ",
                                             "위로 밀기",
                                             "向上滑动",
                                             "Vuốt lên"};
const LocalText AllLanguages::playSwipeDown = {
    "Swipe down",          "Проведите вниз",     "Glissez vers le bas", "Nach unten wischen",
    "Desliza hacia abajo", "Deslize para baixo", "اسحب للأسفل",         "下にスワイプ",
    "아래로 밀기",         "向下滑动",           "Vuốt xuống"};
const LocalText AllLanguages::playUseHoverboard = {
    "Double tap to\nuse <color=lime>HOVERBOARD</color>",
    "Дважды коснитесь,\nчтобы взять <color=lime>ХОВЕРБОРД</color>",
    "Touchez deux fois pour\nle <color=lime>HOVERBOARD</color>",
    "Doppelt tippen für\ndas <color=lime>HOVERBOARD</color>",
    "Toca dos veces para\nusar el <color=lime>HOVERBOARD</color>",
    "Toque duas vezes para\nusar o <color=lime>HOVERBOARD</color>",
    "انقر مرتين\nلاستخدام <color=lime>اللوح الطائر</color>",
    "ダブルタップで\n<color=lime>ホバーボード</color>",
    "두 번 탭하여\n<color=lime>호버보드</color> 사용",
    "双击使用\n<color=lime>悬浮滑板</color>",
    "Chạm hai lần để\ndùng <color=lime>VÁN BAY</color>"};
const LocalText AllLanguages::playBeginMove = {
    "Gorgeous moves!\n<color=lime>Let's GO!</color>",
    "Отличные движения!\n<color=lime>Вперёд!</color>",
    "Superbes mouvements !\n<color=lime>C'est parti !</color>",
    "Tolle Bewegungen!\n<color=lime>Los geht's!</color>",
    "¡Movimientos geniales!\n<color=lime>¡Vamos!</color>",
    "Movimentos incríveis!\n<color=lime>Vamos lá!</color>",
    "حركات رائعة!\n<color=lime>هيا بنا!</color>",
    "すばらしい動き！\n<color=lime>さあ行こう！</color>",
    "멋진 움직임!\n<color=lime>출발!</color>",
    "动作真棒！\n<color=lime>出发吧！</color>",
    "Động tác tuyệt vời!\n<color=lime>Đi thôi!</color>"};

const LocalText* AllLanguages::Find(std::string_view key) {
  struct Entry {
    std::string_view key;
    const LocalText* text;
  };
  static const Entry entries[] = {{"playSwipeLeft", &playSwipeLeft},
                                  {"playSwipeRight", &playSwipeRight},
                                  {"playSwipeUp", &playSwipeUp},
                                  {"playSwipeDown", &playSwipeDown},
                                  {"playUseHoverboard", &playUseHoverboard},
                                  {"playBeginMove", &playBeginMove}};
  for (const Entry& e : entries)
    if (e.key == key) return e.text;
  return nullptr;
}

const std::string& AllLanguages::Text(const LocalText& text, int indexLanguage) {
  if (indexLanguage < 0 || indexLanguage >= count) indexLanguage = 0;
  return text[static_cast<size_t>(indexLanguage)];
}
