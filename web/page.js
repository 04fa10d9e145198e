// The page around the game's canvas, bundled ahead of the game's module (emscripten's --pre-js): the
// canvas's box, touch without scrolling or zooming, sound after the first touch, the phone's keyboard
// for the name field, the saved progress in IndexedDB, and window.snowbridge for the page and its tests.
(function () {
  "use strict";
  const canvas = document.getElementById("canvas");
  const field = document.getElementById("text-field");
  const status = document.getElementById("status");
  const sb = (window.snowbridge = window.snowbridge || {});
  sb.state = null;      // The game's state as the game reports it (screen, level, gold, startButton).
  sb.frames = 0;        // Frames drawn since the page opened.
  sb.fps = 0;           // Frames a second over the last second.
  sb.writes = 0;        // Copies of the data folder that reached IndexedDB.
  sb.typing = false;

  Module.canvas = canvas;
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  Module.setStatus = (text) => {
    if (status && text) status.textContent = text.replace(/\(\d+\/\d+\)/, "").trim() || "Snowbridge";
  };
  Module.onAbort = (what) => {
    if (status) {
      status.textContent = "Snowbridge stopped: " + what;
      status.hidden = false;
    }
  };

  // The canvas is as large as the window (the game gives it the device's pixels under that).
  const box = () => canvas.getBoundingClientRect();
  sb.cssWidth = () => Math.max(1, Math.round(box().width));
  sb.cssHeight = () => Math.max(1, Math.round(box().height));

  sb.setState = (json) => {
    sb.state = JSON.parse(json);
    document.body.dataset.screen = sb.state.screen;
  };

  // A finger on the page moves the game, never the page; and the browser makes up no mouse press
  // after it (the game would feel a second tap where the finger was).
  const hold = (e) => e.preventDefault();
  document.addEventListener("touchmove", hold, { passive: false });
  for (const type of ["touchstart", "touchend"]) canvas.addEventListener(type, hold, { passive: false });
  for (const type of ["gesturestart", "gesturechange", "gestureend", "dblclick", "contextmenu"])
    document.addEventListener(type, hold, { passive: false });

  // Browsers keep sound suspended until a gesture; SDL retries on touchstart, mousedown and keydown
  // only, and some browsers count just the end of a touch or the click.
  const resumeSound = () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== "running") context.resume();
    // A phone shows its keyboard only for a focus asked for inside a gesture.
    if (sb.typing && document.activeElement !== field) field.focus({ preventScroll: true });
  };
  for (const type of ["touchstart", "touchend", "mousedown", "click", "keydown"])
    document.addEventListener(type, resumeSound, true);

  // The name field: a hidden text field takes the phone's keyboard, and what is typed goes to the game.
  // It always holds one space, so that a phone's backspace has something to delete and is reported.
  const SENTINEL = " ";
  const reset = () => {
    field.value = SENTINEL;
    field.setSelectionRange(SENTINEL.length, SENTINEL.length);
  };
  sb.textInput = (on) => {
    sb.typing = on;
    if (on) {
      reset();
      field.focus({ preventScroll: true });
    } else {
      field.blur();
    }
  };
  const key = (code) => Module._sb_web_key(code);
  const send = () => {
    const text = field.value.startsWith(SENTINEL) ? field.value.slice(SENTINEL.length) : field.value;
    if (text) Module.ccall("sb_web_type_text", null, ["string"], [text]);
    reset();
  };
  // What is typed here is the game's alone.
  for (const type of ["keydown", "keypress", "keyup"]) field.addEventListener(type, (e) => e.stopPropagation());
  // 1 backspace, 2 delete, 3 left, 4 right, 5 enter, as the game reads them.
  field.addEventListener("keydown", (e) => {
    const codes = { Backspace: 1, Delete: 2, ArrowLeft: 3, ArrowRight: 4, Enter: 5 };
    if (e.key in codes && !e.isComposing) {
      e.preventDefault();
      key(codes[e.key]);
    }
  });
  // Phones' keyboards report their keys as edits instead.
  field.addEventListener("beforeinput", (e) => {
    const codes = { deleteContentBackward: 1, deleteContentForward: 2, insertLineBreak: 5, insertParagraph: 5 };
    if (e.inputType in codes) {
      e.preventDefault();
      key(codes[e.inputType]);
    }
  });
  field.addEventListener("input", (e) => {
    if (!e.isComposing) send();
  });
  field.addEventListener("compositionend", send);

  // The preference store lives in /data, which IndexedDB keeps across visits: read before the game
  // starts, copied back after each write (one copy at a time, the last write always copied).
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("snowbridge-storage");
    FS.syncfs(true, (err) => {
      if (err) console.warn("saved progress could not be read: " + err);
      removeRunDependency("snowbridge-storage");
    });
  });
  let syncing = false;
  let again = false;
  sb.syncStorage = () => {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn("progress could not be saved: " + err);
      else sb.writes++;
      if (again) {
        again = false;
        sb.syncStorage();
      }
    });
  };

  // After each frame: the count, the rate, and pixels asked for while the picture is still there.
  let second = performance.now();
  let framesAtSecond = 0;
  const waiting = [];
  sb.readPixels = (points) => new Promise((resolve) => waiting.push({ points, resolve }));
  Module.postMainLoop = () => {
    sb.frames++;
    if (status && !status.hidden) status.hidden = true;
    const now = performance.now();
    if (now - second >= 1000) {
      sb.fps = Math.round(((sb.frames - framesAtSecond) * 1000) / (now - second));
      second = now;
      framesAtSecond = sb.frames;
    }
    if (!waiting.length) return;
    const copy = document.createElement("canvas");
    copy.width = canvas.width;
    copy.height = canvas.height;
    const ctx = copy.getContext("2d");
    ctx.drawImage(canvas, 0, 0);
    for (const ask of waiting.splice(0)) {
      ask.resolve(ask.points.map(([fx, fy]) => {
        const x = Math.min(copy.width - 1, Math.max(0, Math.floor(fx * copy.width)));
        const y = Math.min(copy.height - 1, Math.max(0, Math.floor(fy * copy.height)));
        return Array.from(ctx.getImageData(x, y, 1, 1).data.slice(0, 3));
      }));
    }
  };
})();
