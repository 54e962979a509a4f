// The page's side of the game: loads the data with a progress bar, mounts the save store from
// IndexedDB before the game starts, hands it the options of ?args=, keeps the store copied back to
// IndexedDB, wakes the audio on the first touch, and answers window.soulgate for tests and tools.
'use strict';
(function () {
  const cover = document.getElementById('cover');
  const fill = document.getElementById('fill');
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');

  // The store's folder: XDG_DATA_HOME/soulgate, as natively, kept in IndexedDB.
  const dataHome = '/data';
  const storeDir = dataHome + '/soulgate';
  // Drawing at the full ratio of a phone (3 x 390x844 = 3 M pixels) would cost the frame its fill;
  // the drawing buffer is held to about the game's reference screen.
  const maxPixels = 1080 * 1920;

  let status = 'loading';
  let exitCode = null;
  const log = [];

  function showFailure(text) {
    status = 'failed';
    cover.classList.remove('hidden');
    cover.classList.add('failed');
    message.textContent = text;
  }

  window.addEventListener('error', (e) => {
    if (status === 'loading' || status === 'running') showFailure('The game stopped: ' + (e.message || e.error));
  });
  window.addEventListener('unhandledrejection', (e) => {
    if (status === 'loading') showFailure('The game could not start: ' + (e.reason && e.reason.message || e.reason));
  });

  // ?args=--autoplay%20--seed%201 carries the command line, split on spaces.
  function pageArgs() {
    const raw = new URLSearchParams(location.search).get('args');
    const args = raw ? raw.trim().split(/\s+/).filter((a) => a.length) : [];
    if (!args.includes('--window') && !args.includes('--headless'))
      args.push('--window', Math.max(1, innerWidth) + 'x' + Math.max(1, innerHeight));
    return args;
  }

  const realRatio = Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio') ||
                    Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  function deviceRatio() { return realRatio && realRatio.get ? realRatio.get.call(window) : 1; }
  // The ratio the game draws at: the device's, capped so the drawing buffer stays near maxPixels.
  function drawRatio() {
    const css = Math.max(1, innerWidth * innerHeight);
    return Math.max(1, Math.min(deviceRatio(), Math.sqrt(maxPixels / css)));
  }
  Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: drawRatio });

  // Copies of the store to IndexedDB: at most one running, another queued behind it when asked.
  let syncing = false, again = false, syncTimer = 0, lastSync = 0;
  function syncStore() {
    clearTimeout(syncTimer);
    syncTimer = 0;
    if (!Module.FS || status === 'loading') return;
    if (syncing) { again = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.error('soulgate: saving to IndexedDB failed', err);
      else lastSync = Date.now();
      if (again) { again = false; syncStore(); }
    });
  }

  const Module = window.Module = {
    canvas: canvas,
    arguments: [],
    print: (text) => { log.push(text); console.log(text); },
    printErr: (text) => { log.push(text); console.warn(text); },
    setStatus: (text) => {
      // The data loader reports "Downloading data... (done/total)".
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) fill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))) + '%';
    },
    monitorRunDependencies: () => {},
    preRun: [() => {
      Module.ENV.XDG_DATA_HOME = dataHome;
      Module.FS.mkdir(dataHome);
      Module.FS.mkdir(storeDir);
      Module.FS.mount(Module.IDBFS, {}, storeDir);
      // The game starts once the saved store is back in memory.
      Module.addRunDependency('store');
      Module.FS.syncfs(true, (err) => {
        if (err) console.error('soulgate: reading the store from IndexedDB failed; starting fresh', err);
        Module.removeRunDependency('store');
      });
    }],
    onRuntimeInitialized: () => {
      message.textContent = 'Starting…';
      fill.style.width = '100%';
      status = 'running';
      // The first frame is drawn by the game's loop; the cover goes once the loop runs.
      requestAnimationFrame(() => requestAnimationFrame(() => {
        if (status === 'running') cover.classList.add('hidden');
      }));
      try {
        Module.callMain(pageArgs());
      } catch (e) {
        if (!(e && e.name === 'ExitStatus')) showFailure('The game could not start: ' + e);
      }
    },
    // A committed save: copied to IndexedDB within a second.
    onStoreCommitted: () => {
      if (!syncTimer) syncTimer = setTimeout(syncStore, Math.max(0, 250 - (Date.now() - lastSync)));
    },
    // The game's run ended with this exit code (0: as asked; 3: --until not met).
    onRunEnded: (code) => {
      exitCode = code;
      syncStore();
      if (code === 0 || code === 3) {
        status = 'finished';
        return;
      }
      const reason = log.filter((l) => /^soulgate: /.test(l)).pop() || log[log.length - 1] || 'exit status ' + code;
      showFailure('The game could not start:\n' + reason.replace(/^soulgate: /, ''));
    },
  };

  // Leaving or hiding the page copies the store at once.
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') syncStore(); });
  window.addEventListener('pagehide', syncStore);

  // Browsers hold audio until the player touches the page; the first touch or click lets it play.
  function wakeAudio() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== 'running') context.resume();
  }
  for (const type of ['touchstart', 'touchend', 'mousedown', 'keydown'])
    document.addEventListener(type, wakeAudio, { capture: true, passive: true });

  window.soulgate = {
    status: () => status,
    exitCode: () => exitCode,
    dump: () => {
      if (!Module.ccall) return null;
      const text = Module.ccall('soulgate_dump', 'string', [], []);
      return text ? JSON.parse(text) : null;
    },
    // The input recording of the run so far (the same text as --record); plays back with --input.
    record: () => (Module.ccall ? Module.ccall('soulgate_record', 'string', [], []) : null),
    audioState: () => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'),
    log: () => log.slice(),
    syncStore: syncStore,
    // The store's last copy to IndexedDB is done and nothing waits to be copied.
    synced: () => !syncing && !syncTimer && !again && lastSync > 0,
    // The service worker serves this page: its files are all in the offline cache by then.
    offlineReady: () => !!(navigator.serviceWorker && navigator.serviceWorker.controller),
    storeDir: storeDir,
  };

  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('soulgate: no offline copy:', e));

  // The data package, then the engine; a failure to fetch either is said on the page.
  function load(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error('cannot load ' + src + ' (is the server running?)'));
      document.body.appendChild(s);
    });
  }
  if (typeof WebGL2RenderingContext === 'undefined') {
    showFailure('This browser has no WebGL 2, which the game draws with.');
    return;
  }
  load('data.js').then(() => load('soulgate.js')).catch((e) => showFailure('The game could not load: ' + e.message));
})();
