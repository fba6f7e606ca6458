/*
 * Declares a menu component whose public object references are filled in from outside, whose
 * handlers take no arguments, and whose static Bind takes the binder for the class.
 */
#pragma once
#include "platform/Binder.hpp"
#include "platform/Component.hpp"
#include "platform/SoundClip.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"

// The main menu's buttons and the Escape key, which opens the exit dialog.
class MainMenu : public ft::Component {
 public:
  ft::Ref<ft::Canvas> MainCanvas;
  ft::Ref<ft::Canvas> ExitCanvas;
  ft::ObjectRef LoadingAfterMenu;
  ft::SoundClip ButonClick;
  ft::Ref<ft::Image> NotAvailablePopup;

  void Start() override;
  void Update() override;

  void PlayLevel();
  void f_SkinPanel();
  void Reset();
  void ShowExitCanvas();
  void NOExit();
  void YesExit();
  void RateUS();
  void Notavailablepopup();
  void ButtonClickSound();

  static void Bind(ft::Binder<MainMenu>& b);

 private:
  // Private, so other classes can change the canvas's interactivity only through the public
  // methods.
  void SetMainCanvasInteractive(bool interactive);
};
