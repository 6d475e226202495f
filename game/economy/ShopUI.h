#pragma once
// ShopUI: the shop screen. Three tabs: unit kinds (normal, VIP and legendary lists, owned kinds
// first), boosters and free coin offers. The selected card drives one shared row of action
// buttons (price, advertisement, upgrade, advertisement-to-upgrade), the statistics panel and
// the 3-D preview. Leaving the unit tab slides the statistics panel out and centres the
// preview; the coin tab also fades the podium away. The shop always reopens on the unit tab
// with its first card selected.

#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/ShopConfig.h"
#include "game/economy/InfoPanel.h"
#include "game/economy/ShopBoosterItemUI.h"
#include "game/economy/ShopCoinItemUI.h"
#include "game/economy/ShopTab.h"
#include "game/economy/ShopUnitItemUI.h"
#include "game/interface/ExtendButton.h"
#include "game/interface/UIScene.h"
#include "game/interface/UIShower.h"

#include <vector>

namespace lh {

class ShopUI : public UIScene {
  LH_COMPONENT(ShopUI, UIScene)
 public:
  static constexpr glm::vec2 kPanelOutPos{300, 0};  // where the statistics panel slides to off the unit tab
  static constexpr float kCentredAnchor = 0.5f;     // preview and button group centred off the unit tab
  static constexpr float kCentredScale = 1.5f;      // the preview picture grows when centred
  static constexpr float kAnchorTime = 0.3f;        // seconds of an anchor animation
  static constexpr float kPodiumInTime = 0.5f;      // seconds for the podium to fade back in
  static constexpr float kPodiumOutTime = 0.1f;     // seconds for the podium to fade out (coin tab)

  Ref<Text> equippedText;                // "Equipped: n/max"
  Ref<ShopUnitItemUI> unitUiPrefab;      // card templates (kept outside the lists)
  Ref<ShopBoosterItemUI> boosterUiPrefab;
  Ref<ShopCoinItemUI> coinUiPrefab;
  Ref<RectTransform> vipContent, legendaryContent, normalContent;  // the card lists
  std::vector<Ref<UIShower>> tabBtns;    // one per tab, in ShopTab order
  Ref<ExtendButton> priceBtn, adsBtn, upgradeBtn, adsToUpgradeBtn;
  Ref<InfoPanel> infoPanel;
  std::vector<Ref<GameObject>> titleBar;  // headings of the unit lists
  Ref<RectTransform> infoBtn;
  Ref<Image> podium;
  Ref<RectTransform> previewRect;
  Ref<RectTransform> previewRawImage;
  Ref<ScrollRect> listScroll;            // the scrolling view of the lists; may be absent
  float cardSpacing = 12;                // canvas units between cards and between lists
  int cardsPerRow = 3;                   // >= 1

  // Remembered on the first frame.
  float firstPreviewAnchorMinX = 0, firstPreviewAnchorMaxX = 1;
  float firstBtnGroupAnchorMinX = 0, firstBtnGroupAnchorMaxX = 1;
  Ref<RectTransform> infoPanelRect, buttonGroupRect;  // found when the shop is created

  ShopConfig* shopConfig = nullptr;      // fetched each time the shop is enabled
  ShopTab currentTab = ShopTab::Unit;
  std::vector<Ref<ShopUnitItemUI>> unitItems;  // the unit cards of the last build
  UnitType curUnitShowing = UnitType::Count;
  BoosterType curBoosterShowing = BoosterType::Count;
  Ref<ShopUnitItemUI> curUnitItemShowing;
  Ref<ShopUnitItemUI> firstShopUnitItem;
  Ref<ShopBoosterItemUI> firstShopBoosterItem;
  Ref<ShopCoinItemUI> firstShopCoinItem;

  static void describe(FieldTable<ShopUI>& f);
  // The cards are laid out again when the list's width changes (a resized or turned window).
  void lateUpdate() override;

  MenuName id() const override { return MenuName::Shop; }

  void OnClickUnitTab();
  void OnClickBoosterTab();
  void OnClickCoinTab();
  void OnClickClose();
  void OnChangeItem(ShopItemUI* item);
  void OnChangeUnitEquipped();
  ShopUnitItemUI* GetShopUnitItem(UnitType kind) const;
  void UpdateInfoPanel(InfoPanel& panel, int level);
  InfoPanel* GetInfoPanel() const { return infoPanel.get(); }
  ShopUnitItemUI* CurUnitItemShowing() const { return curUnitItemShowing.get(); }
  ShopItemUI* selectedItem() const { return selected_.get(); }

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDisable() override;

 private:
  void BuildUnitTab();
  void BuildBoosterTab();
  void BuildCoinTab();
  void ClearLists();
  void RefreshTabButtons();
  void SlideInfoOut();
  void SlideInfoIn();
  void AnimateAnchors(RectTransform* rt, float minX, float maxX);
  void FadePodium(float alpha, float duration);
  void ShowTitles(bool on);
  // The kind's preview: its own template, or its level's for kinds with a template per level.
  void PreviewUnitKind(const PlayerUnitDataDetail& record, int level);
  // Lays the cards of each list out in rows and stacks the lists (with their headings) in the
  // scrolling content.
  void LayoutLists();
  template <class Card>
  Card* TakeCard(const Ref<Card>& tmpl, RectTransform* into);

  Ref<ShopItemUI> selected_;
  float laidOutWidth_ = -1;  // canvas units, the list width the cards were laid out for
  std::vector<Ref<GameObject>> strayCards_;  // cards of kinds in no list, parked hidden under the shop
};

}  // namespace lh
