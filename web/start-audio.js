// Browsers keep an audio context silent until the page is tapped or a key is pressed. SDL's
// audio asks for this helper, which this toolchain's library does not have: it resumes the
// context on the first such input.
function autoResumeAudioContext(context) {
  const resume = () => {
    if (context.state === "suspended") context.resume();
  };
  for (const kind of ["keydown", "mousedown", "pointerdown", "touchstart"])
    window.addEventListener(kind, resume, { capture: true, once: true });
}
