// The page's side of the browser build: it checks the browser can run the game, downloads the
// game's code and data with a progress bar, hands them to emscripten's flasksort.js through
// Module, and offers window.flasksort, through which the page (and its tests) reach the running
// game.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  const message = document.getElementById("message");
  const bar = document.getElementById("bar");
  const button = document.getElementById("action");
  const announcer = document.getElementById("announcer");
  const controls = document.getElementById("controls");
  const turnText = document.getElementById("turn-text");

  // The page's own texts, in each language the game speaks: the page shows them before the game's
  // code has run, so it picks the language itself, as the game does (the saved choice, else the
  // browser's wishes: the tag itself, its language without the region, another region of it,
  // English), and follows the game's language once it runs. "{0}" stands for the reason.
  const pageTexts = {
    en: {
      loading: "Loading…",
      starting: "Starting…",
      turn: "Turn your phone upright to play",
      noWebGL:
        "flasksort needs WebGL2 to draw, and this browser has it turned off or lacks it. " +
        "Try an up-to-date Chrome, Firefox or Safari, with hardware acceleration on.",
      cannotLoad: "flasksort could not load ({0}). Check the connection and reload the page.",
      cannotStart: "flasksort could not start: {0}.",
      cannotStartCode: "flasksort could not start its code: {0}",
      stopped: "flasksort stopped: {0}",
      contextGone:
        "flasksort lost its picture: the browser took the graphics away and has not given them back. " +
        "Your progress is saved.",
      reload: "Reload",
    },
    de: {
      loading: "Wird geladen…",
      starting: "Wird gestartet…",
      turn: "Halte dein Handy aufrecht, um zu spielen",
      noWebGL:
        "flasksort braucht WebGL2 zum Zeichnen, und dieser Browser hat es ausgeschaltet oder nicht. " +
        "Probiere ein aktuelles Chrome, Firefox oder Safari mit eingeschalteter Hardwarebeschleunigung.",
      cannotLoad: "flasksort konnte nicht geladen werden ({0}). Prüfe die Verbindung und lade die Seite neu.",
      cannotStart: "flasksort konnte nicht starten: {0}.",
      cannotStartCode: "flasksort konnte seinen Code nicht starten: {0}",
      stopped: "flasksort wurde angehalten: {0}",
      contextGone:
        "flasksort hat sein Bild verloren: Der Browser hat die Grafik entzogen und nicht zurückgegeben. " +
        "Dein Fortschritt ist gespeichert.",
      reload: "Neu laden",
    },
    fr: {
      loading: "Chargement…",
      starting: "Démarrage…",
      turn: "Tenez votre téléphone à la verticale pour jouer",
      noWebGL:
        "flasksort a besoin de WebGL2 pour dessiner, et ce navigateur l’a désactivé ou ne l’a pas. " +
        "Essayez un Chrome, Firefox ou Safari à jour, avec l’accélération matérielle activée.",
      cannotLoad: "flasksort n’a pas pu se charger ({0}). Vérifiez la connexion et rechargez la page.",
      cannotStart: "flasksort n’a pas pu démarrer : {0}.",
      cannotStartCode: "flasksort n’a pas pu lancer son code : {0}",
      stopped: "flasksort s’est arrêté : {0}",
      contextGone:
        "flasksort a perdu son image : le navigateur a retiré les graphismes et ne les a pas rendus. " +
        "Votre progression est enregistrée.",
      reload: "Recharger",
    },
    es: {
      loading: "Cargando…",
      starting: "Iniciando…",
      turn: "Pon el teléfono en vertical para jugar",
      noWebGL:
        "flasksort necesita WebGL2 para dibujar, y este navegador lo tiene desactivado o no lo tiene. " +
        "Prueba un Chrome, Firefox o Safari actualizado, con la aceleración por hardware activada.",
      cannotLoad: "flasksort no se pudo cargar ({0}). Revisa la conexión y vuelve a cargar la página.",
      cannotStart: "flasksort no se pudo iniciar: {0}.",
      cannotStartCode: "flasksort no pudo iniciar su código: {0}",
      stopped: "flasksort se detuvo: {0}",
      contextGone:
        "flasksort perdió la imagen: el navegador retiró los gráficos y no los ha devuelto. " +
        "Tu progreso está guardado.",
      reload: "Recargar",
    },
    it: {
      loading: "Caricamento…",
      starting: "Avvio…",
      turn: "Tieni il telefono in verticale per giocare",
      noWebGL:
        "flasksort ha bisogno di WebGL2 per disegnare, e questo browser l’ha disattivato o non l’ha. " +
        "Prova un Chrome, Firefox o Safari aggiornato, con l’accelerazione hardware attiva.",
      cannotLoad: "flasksort non si è caricato ({0}). Controlla la connessione e ricarica la pagina.",
      cannotStart: "flasksort non è riuscito ad avviarsi: {0}.",
      cannotStartCode: "flasksort non è riuscito ad avviare il suo codice: {0}",
      stopped: "flasksort si è fermato: {0}",
      contextGone:
        "flasksort ha perso l’immagine: il browser ha tolto la grafica e non l’ha restituita. " +
        "I tuoi progressi sono salvati.",
      reload: "Ricarica",
    },
    "pt-BR": {
      loading: "Carregando…",
      starting: "Iniciando…",
      turn: "Vire o celular na vertical para jogar",
      noWebGL:
        "O flasksort precisa de WebGL2 para desenhar, e este navegador o desativou ou não o tem. " +
        "Tente um Chrome, Firefox ou Safari atualizado, com a aceleração de hardware ativada.",
      cannotLoad: "Não foi possível carregar o flasksort ({0}). Verifique a conexão e recarregue a página.",
      cannotStart: "O flasksort não conseguiu iniciar: {0}.",
      cannotStartCode: "O flasksort não conseguiu iniciar seu código: {0}",
      stopped: "O flasksort parou: {0}",
      contextGone:
        "O flasksort perdeu a imagem: o navegador tirou os gráficos e não os devolveu. " +
        "Seu progresso está salvo.",
      reload: "Recarregar",
    },
    nl: {
      loading: "Laden…",
      starting: "Starten…",
      turn: "Houd je telefoon rechtop om te spelen",
      noWebGL:
        "flasksort heeft WebGL2 nodig om te tekenen, en deze browser heeft het uitgeschakeld of niet. " +
        "Probeer een recente Chrome, Firefox of Safari, met hardwareversnelling aan.",
      cannotLoad: "flasksort kon niet laden ({0}). Controleer de verbinding en laad de pagina opnieuw.",
      cannotStart: "flasksort kon niet starten: {0}.",
      cannotStartCode: "flasksort kon zijn code niet starten: {0}",
      stopped: "flasksort is gestopt: {0}",
      contextGone:
        "flasksort is zijn beeld kwijt: de browser heeft de graphics weggenomen en niet teruggegeven. " +
        "Je voortgang is opgeslagen.",
      reload: "Opnieuw laden",
    },
    pl: {
      loading: "Wczytywanie…",
      starting: "Uruchamianie…",
      turn: "Obróć telefon pionowo, aby grać",
      noWebGL:
        "flasksort potrzebuje WebGL2 do rysowania, a ta przeglądarka ma go wyłączonego lub go nie ma. " +
        "Spróbuj aktualnego Chrome’a, Firefoksa lub Safari z włączonym przyspieszaniem sprzętowym.",
      cannotLoad: "Nie udało się wczytać flasksort ({0}). Sprawdź połączenie i odśwież stronę.",
      cannotStart: "Nie udało się uruchomić flasksort: {0}.",
      cannotStartCode: "Nie udało się uruchomić kodu flasksort: {0}",
      stopped: "flasksort się zatrzymał: {0}",
      contextGone:
        "flasksort stracił obraz: przeglądarka odebrała mu grafikę i jej nie oddała. " +
        "Twoje postępy są zapisane.",
      reload: "Odśwież",
    },
    tr: {
      loading: "Yükleniyor…",
      starting: "Başlatılıyor…",
      turn: "Oynamak için telefonunu dik tut",
      noWebGL:
        "flasksort çizim için WebGL2 ister; bu tarayıcıda kapalı ya da yok. " +
        "Donanım hızlandırması açık, güncel bir Chrome, Firefox ya da Safari dene.",
      cannotLoad: "flasksort yüklenemedi ({0}). Bağlantını kontrol et ve sayfayı yenile.",
      cannotStart: "flasksort başlatılamadı: {0}.",
      cannotStartCode: "flasksort kodunu başlatamadı: {0}",
      stopped: "flasksort durdu: {0}",
      contextGone:
        "flasksort görüntüsünü kaybetti: tarayıcı grafikleri aldı ve geri vermedi. " +
        "İlerlemen kaydedildi.",
      reload: "Yenile",
    },
    ru: {
      loading: "Загрузка…",
      starting: "Запуск…",
      turn: "Поверните телефон вертикально, чтобы играть",
      noWebGL:
        "Для рисования flasksort нужен WebGL2, а в этом браузере он выключен или его нет. " +
        "Попробуйте свежий Chrome, Firefox или Safari с включённым аппаратным ускорением.",
      cannotLoad: "Не удалось загрузить flasksort ({0}). Проверьте подключение и обновите страницу.",
      cannotStart: "Не удалось запустить flasksort: {0}.",
      cannotStartCode: "Не удалось запустить код flasksort: {0}",
      stopped: "flasksort остановлен: {0}",
      contextGone:
        "flasksort потерял изображение: браузер забрал графику и не вернул её. " +
        "Ваш прогресс сохранён.",
      reload: "Обновить",
    },
    uk: {
      loading: "Завантаження…",
      starting: "Запуск…",
      turn: "Поверніть телефон вертикально, щоб грати",
      noWebGL:
        "Для малювання flasksort потрібен WebGL2, а в цьому браузері його вимкнено або немає. " +
        "Спробуйте свіжий Chrome, Firefox або Safari з увімкненим апаратним прискоренням.",
      cannotLoad: "Не вдалося завантажити flasksort ({0}). Перевірте з’єднання й оновіть сторінку.",
      cannotStart: "Не вдалося запустити flasksort: {0}.",
      cannotStartCode: "Не вдалося запустити код flasksort: {0}",
      stopped: "flasksort зупинився: {0}",
      contextGone:
        "flasksort втратив зображення: браузер забрав графіку й не повернув її. " +
        "Ваш прогрес збережено.",
      reload: "Оновити",
    },
    id: {
      loading: "Memuat…",
      starting: "Memulai…",
      turn: "Pegang ponselmu tegak untuk bermain",
      noWebGL:
        "flasksort butuh WebGL2 untuk menggambar, dan peramban ini mematikannya atau tidak memilikinya. " +
        "Coba Chrome, Firefox, atau Safari terbaru, dengan akselerasi perangkat keras menyala.",
      cannotLoad: "flasksort tidak bisa dimuat ({0}). Periksa koneksi dan muat ulang halaman.",
      cannotStart: "flasksort tidak bisa dimulai: {0}.",
      cannotStartCode: "flasksort tidak bisa menjalankan kodenya: {0}",
      stopped: "flasksort berhenti: {0}",
      contextGone:
        "flasksort kehilangan gambarnya: peramban mengambil grafisnya dan belum mengembalikannya. " +
        "Progresmu sudah tersimpan.",
      reload: "Muat ulang",
    },
    ja: {
      loading: "読み込み中…",
      starting: "起動中…",
      turn: "スマートフォンを縦にしてプレイしてください",
      noWebGL:
        "flasksort の描画には WebGL2 が必要ですが、このブラウザでは無効か、対応していません。" +
        "ハードウェアアクセラレーションを有効にした最新の Chrome、Firefox、Safari をお試しください。",
      cannotLoad: "flasksort を読み込めませんでした（{0}）。接続を確認して、ページを再読み込みしてください。",
      cannotStart: "flasksort を起動できませんでした: {0}。",
      cannotStartCode: "flasksort のコードを起動できませんでした: {0}",
      stopped: "flasksort が停止しました: {0}",
      contextGone:
        "flasksort の画面が失われました。ブラウザがグラフィックスを取り上げ、まだ戻していません。" +
        "進行状況は保存されています。",
      reload: "再読み込み",
    },
    ko: {
      loading: "불러오는 중…",
      starting: "시작하는 중…",
      turn: "휴대폰을 세로로 들고 플레이하세요",
      noWebGL:
        "flasksort는 그리기에 WebGL2가 필요한데, 이 브라우저에서는 꺼져 있거나 지원하지 않습니다. " +
        "하드웨어 가속을 켠 최신 Chrome, Firefox 또는 Safari를 사용해 보세요.",
      cannotLoad: "flasksort를 불러오지 못했습니다({0}). 연결을 확인하고 페이지를 새로고침하세요.",
      cannotStart: "flasksort를 시작하지 못했습니다: {0}.",
      cannotStartCode: "flasksort 코드를 시작하지 못했습니다: {0}",
      stopped: "flasksort가 멈췄습니다: {0}",
      contextGone:
        "flasksort 화면이 사라졌습니다. 브라우저가 그래픽을 가져간 뒤 돌려주지 않았습니다. " +
        "진행 상황은 저장되어 있습니다.",
      reload: "새로고침",
    },
    "zh-Hans": {
      loading: "正在加载…",
      starting: "正在启动…",
      turn: "请竖握手机进行游戏",
      noWebGL:
        "flasksort 需要 WebGL2 来绘图，但此浏览器已将其关闭或不支持。" +
        "请试试开启硬件加速的最新版 Chrome、Firefox 或 Safari。",
      cannotLoad: "flasksort 无法加载（{0}）。请检查网络连接并重新加载页面。",
      cannotStart: "flasksort 无法启动：{0}。",
      cannotStartCode: "flasksort 无法启动其代码：{0}",
      stopped: "flasksort 已停止：{0}",
      contextGone: "flasksort 丢失了画面：浏览器收回了图形且尚未归还。你的进度已保存。",
      reload: "重新加载",
    },
  };
  // The language `wishes` (BCP 47 tags, most wished first) are best served in.
  function matchLanguage(wishes) {
    const tags = Object.keys(pageTexts);
    const find = (tag) => tags.find((have) => have.toLowerCase() === tag.toLowerCase());
    for (const wish of wishes) {
      if (typeof wish !== "string" || wish === "") {
        continue;
      }
      const tag = wish.replace(/_/g, "-").split(".")[0];
      const base = tag.split("-")[0].toLowerCase();
      const found =
        find(tag) || find(base) || tags.find((have) => have.split("-")[0].toLowerCase() === base);
      if (found) {
        return found;
      }
    }
    return "en";
  }
  function savedLanguage() {
    try {
      const settings = JSON.parse(localStorage.getItem("settings"));
      return settings && typeof settings.language === "string" ? settings.language : "";
    } catch {
      return "";
    }
  }
  let pageLanguage = "en";
  function pageText(name, reason) {
    return pageTexts[pageLanguage][name].replace("{0}", () => reason);
  }
  // Sets the page's language (its <html lang> and the texts it shows for itself) to `tag`.
  function usePageLanguage(tag) {
    pageLanguage = matchLanguage([tag]);
    document.documentElement.lang = pageLanguage;
    turnText.textContent = pageText("turn");
  }
  {
    const saved = savedLanguage();
    const browser = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    usePageLanguage(saved ? saved : matchLanguage(browser));
  }

  // The decoded size of each file the game downloads, filled in by site.mjs.
  const downloads = { "@DOWNLOAD_SIZES@": 0 };
  // The assets flasksort.data leaves out, each served as a file of its own at the path the game
  // reads it from (with their decoded sizes, filled in by site.mjs): the sounds, the tables of
  // the languages other than English, and the font of the Chinese, Japanese and Korean
  // characters. The page fetches those the player's language needs with the game, so that its
  // first frame speaks it, and the rest once the game is on screen.
  const lateAssets = { "@LATE_SIZES@": 0 };
  const cjkLanguages = ["ja", "ko", "zh-Hans"];
  const firstAssets = Object.keys(lateAssets).filter(
    (name) =>
      name === "assets/text/" + pageLanguage + ".json" ||
      (name.startsWith("assets/fonts/") && cjkLanguages.includes(pageLanguage)),
  );
  for (const name of firstAssets) {
    downloads[name] = lateAssets[name];
  }

  // The game's page hooks answer JSON text.
  function call(name, types, ...args) {
    return JSON.parse(Module.ccall("flasksort_" + name, "string", types, args));
  }

  // Where a finger lands to touch `point` of the canvas (canvas pixels), in page pixels. The
  // game answers null for what it cannot offer (no such thing, hidden, covered by its own UI),
  // or {why} with its own reason; the page refuses what lies off the page or under something of
  // its own (the "turn upright" overlay, a message). Either way the error says why, naming `what`.
  function reachablePoint(what, point, why) {
    const refuse = (reason) => {
      throw new Error("flasksort: " + what + " cannot be tapped: " + reason);
    };
    if (!point) {
      refuse(why());
    }
    if (point.why) {
      refuse("it " + point.why);
    }
    const rect = canvas.getBoundingClientRect();
    const x = rect.left + (point.x * rect.width) / canvas.width;
    const y = rect.top + (point.y * rect.height) / canvas.height;
    const at = "(" + Math.round(x) + ", " + Math.round(y) + ")";
    if (!(x >= 0 && y >= 0 && x < innerWidth && y < innerHeight)) {
      refuse("it is off the page, at " + at + " of a page of " + innerWidth + " x " + innerHeight);
    }
    const top = document.elementFromPoint(x, y);
    if (top !== canvas) {
      const owner = top && top.closest("[id]");
      const name = owner ? "#" + owner.id : top ? top.tagName.toLowerCase() : "nothing";
      const text = owner ? owner.innerText.trim().replace(/\s+/g, " ").slice(0, 60) : "";
      refuse("at " + at + " the page shows " + name + (text ? ' ("' + text + '")' : "") + " over the game");
    }
    return { x, y };
  }

  function show(text, { failed = false, progress = null, action = null } = {}) {
    // A failure stays on screen: the other downloads may still be reporting.
    if (window.flasksort.failure !== null && !failed) {
      return;
    }
    status.hidden = false;
    status.classList.toggle("failed", failed);
    message.textContent = text;
    bar.parentElement.hidden = progress === null;
    if (progress !== null) {
      bar.style.width = (100 * progress).toFixed(1) + "%";
    }
    button.hidden = action === null;
    if (action !== null) {
      button.textContent = action.label;
      button.onclick = action.run;
    }
  }

  window.flasksort = {
    // Milliseconds from the start of the page's load until the game's first frame was on
    // screen (not merely handed to the browser); null before.
    firstFrameMs: null,
    // Bytes of the game's code and data downloaded so far, of `total`.
    loading: { loaded: 0, total: Object.values(downloads).reduce((a, b) => a + b, 0) },
    // Why the game cannot run here, once that is known; null while it can.
    failure: null,
    // The game as a player sees it: state, level, money, flasks, buttons, texts, ...
    state() {
      return call("state", []);
    },
    // The game's own clock: { seconds, frames } of game time so far.
    gameTime() {
      return call("game_time", []);
    },
    // The solver's hint for the board as it is: {verdict: "move", from, to, optimal, movesLeft},
    // {verdict: "solved"} or {verdict: "lost"}; null before the first board.
    hint() {
      return call("hint", []);
    },
    // Where a finger would tap flask `index`, in page (CSS) pixels; throws, saying why, when no
    // finger could.
    tapPointOfFlask(index) {
      return reachablePoint("flask " + index, call("tap_point_of_flask", ["number"], index), () => {
        const flasks = (this.state() || {}).flasks || [];
        return index >= 0 && index < flasks.length
          ? "no point of its body is both on screen and clear of the game's UI and the flasks in front"
          : "the board has " + flasks.length + " flasks";
      });
    },
    // The centre of the visible, uncovered button `name`, in page pixels; throws, saying why,
    // when no finger could tap it (hidden, covered, off the page, under the page's overlays).
    tapPointOfButton(name) {
      return reachablePoint("button " + name, call("tap_point_of_button", ["string"], name), () =>
        ((this.state() || {}).buttons || []).some((b) => b.name === name)
          ? "something of the game's own covers its centre, or it is off the game's screen"
          : "no button of that name is shown",
      );
    },
    // Presses the shown button `name` as a finger would, with the game's next frame: what the
    // page's mirror of it does. {clicked} (false when it takes no press now); throws, saying why,
    // when no finger could.
    press(name) {
      const answer = call("press", ["string"], name);
      if (!answer || answer.why) {
        throw new Error("flasksort: button " + name + " cannot be pressed: " + (answer ? "it " + answer.why : "the game is not running"));
      }
      return answer;
    },
    // The latest of what the game said for a screen reader, oldest first.
    announcements() {
      return Array.from(announcer.children, (line) => line.textContent);
    },
    // True while another tab of this site plays the game, and this one waits.
    openElsewhere: false,
  };

  // What the game says for a screen reader goes into the live region a line at a time: a new
  // line is read out even when it says what the last one said. The oldest lines go, unread.
  const announcementsKept = 12;
  function announce(text) {
    const line = document.createElement("p");
    line.textContent = text;
    announcer.appendChild(line);
    while (announcer.children.length > announcementsKept) {
      announcer.firstElementChild.remove();
    }
  }

  // The game's buttons a finger could press now, as the page's own buttons: a reader reaches
  // and presses them as any other. A button kept from one list to the next is the same element,
  // so a reader's focus on it stays.
  function mirrorButtons(list) {
    const kept = new Map(Array.from(controls.children, (element) => [element.dataset.name, element]));
    const wanted = list.map(({ name, label, interactable }) => {
      let element = kept.get(name);
      if (!element) {
        element = document.createElement("button");
        element.type = "button";
        element.dataset.name = name;
        // Enter and Space press this button alone, not whatever the game does with them.
        element.addEventListener("keydown", (event) => {
          if (event.key === "Enter" || event.key === " ") {
            event.stopPropagation();
          }
        });
        element.addEventListener("click", () => {
          try {
            window.flasksort.press(name);
          } catch (error) {
            console.warn(error.message);
          }
        });
      }
      kept.delete(name);
      element.textContent = label;
      element.setAttribute("aria-disabled", String(!interactable));
      return element;
    });
    for (const gone of kept.values()) {
      gone.remove();
    }
    wanted.forEach((element, index) => {
      if (controls.children[index] !== element) {
        controls.insertBefore(element, controls.children[index] || null);
      }
    });
  }

  function fail(text) {
    window.flasksort.failure = text;
    show(text, { failed: true });
  }

  // Streams `name` from the server (or the offline copy), counting its bytes into the progress
  // bar as they arrive; answers a Response of `type` over the counted stream.
  async function download(name, type) {
    const response = await fetch(name);
    if (!response.ok) {
      throw new Error(name + ": " + response.status + " " + response.statusText);
    }
    const counted = response.body.pipeThrough(
      new TransformStream({
        transform(chunk, controller) {
          const loading = window.flasksort.loading;
          loading.loaded += chunk.byteLength;
          show(pageText("loading") + " " + Math.floor((100 * loading.loaded) / loading.total) + " %", {
            progress: Math.min(1, loading.loaded / loading.total),
          });
          controller.enqueue(chunk);
        },
      }),
    );
    return new Response(counted, { headers: { "Content-Type": type } });
  }

  // Runs flasksort.js once its text and the data it mounts synchronously are both here.
  function runScript(text) {
    const script = document.createElement("script");
    script.src = URL.createObjectURL(new Blob([text], { type: "text/javascript" }));
    script.onload = () => URL.revokeObjectURL(script.src);
    document.body.appendChild(script);
  }

  // Puts an asset fetched on its own where the game reads it (flasksort.data mounts the others
  // under /assets), once emscripten's file system is there.
  function putAsset(name, bytes) {
    const slash = name.lastIndexOf("/");
    const folder = "/" + name.slice(0, slash);
    Module.FS_createPath("/", folder, true, true);
    Module.FS_createDataFile(folder, name.slice(slash + 1), new Uint8Array(bytes), true, true, true);
  }

  // The first assets are wanted, not needed: without them the game starts in English (or shows
  // '?' for the characters of the missing font) and they come again with the rest.
  function downloadFirstAsset(name) {
    return download(name, "application/octet-stream")
      .then((response) => response.arrayBuffer())
      .then((bytes) => ({ name, bytes }))
      .catch((error) => {
        console.warn("flasksort: " + name + " comes later: " + error.message);
        return null;
      });
  }

  // The other assets, once the game is on screen: a few at a time, each put into the game's file
  // system as it arrives, and the game told once they are all there (a file that could not be
  // fetched is asked for again when the browser is back online).
  const lateFetchesAtOnce = 4;
  const assetsHere = new Set();
  async function fetchLateAssets() {
    const wanted = Object.keys(lateAssets).filter((name) => !assetsHere.has(name));
    let failed = 0;
    const fetchNext = async () => {
      for (let name = wanted.shift(); name !== undefined; name = wanted.shift()) {
        try {
          const response = await fetch(name);
          if (!response.ok) {
            throw new Error(response.status + " " + response.statusText);
          }
          putAsset(name, await response.arrayBuffer());
          assetsHere.add(name);
        } catch (error) {
          ++failed;
          console.warn("flasksort: " + name + " could not be fetched: " + error.message);
        }
      }
    };
    await Promise.all(Array.from({ length: lateFetchesAtOnce }, fetchNext));
    if (Module._flasksort_late_content_arrived) {
      Module._flasksort_late_content_arrived();
    }
    if (failed > 0) {
      window.addEventListener("online", fetchLateAssets, { once: true });
    }
  }

  async function load() {
    // The downloads run side by side; the code compiles while it streams in.
    const [module, data, text, ...first] = await Promise.all([
      download("flasksort.wasm", "application/wasm").then((response) =>
        WebAssembly.compileStreaming
          ? WebAssembly.compileStreaming(response)
          : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)),
      ),
      download("flasksort.data", "application/octet-stream").then((response) => response.arrayBuffer()),
      download("flasksort.js", "text/javascript").then((response) => response.text()),
      ...firstAssets.map(downloadFirstAsset),
    ]);
    Module.preRun = [
      () => {
        for (const asset of first.filter(Boolean)) {
          putAsset(asset.name, asset.bytes);
          assetsHere.add(asset.name);
        }
      },
    ];
    // What flasksort.js asks for as it starts, instead of fetching the files again.
    Module.getPreloadedPackage = () => data;
    Module.instantiateWasm = (imports, receive) => {
      WebAssembly.instantiate(module, imports)
        .then((instance) => receive(instance, module))
        .catch((error) => fail(pageText("cannotStartCode", error.message)));
      return {};
    };
    show(pageText("starting"));
    runScript(text);
  }

  window.Module = {
    canvas: canvas,
    locateFile(path) {
      return path;
    },
    print(text) {
      console.log(text);
    },
    // The engine's log lines arrive here, each with its level first.
    printErr(text) {
      if (text.startsWith("[error]")) {
        console.error(text);
      } else if (text.startsWith("[warning]")) {
        console.warn(text);
      } else {
        console.info(text);
      }
    },
    // Called as soon as the first frame is drawn, which is only when the browser takes it: a
    // software or busy GPU may show it much later. The browser starts the second animation frame
    // after that one only once it has shown the first, so that is when the player sees the game.
    onFirstFrame() {
      requestAnimationFrame(() =>
        requestAnimationFrame(() => {
          window.flasksort.firstFrameMs = performance.now();
          status.hidden = true;
          document.dispatchEvent(new Event("flasksort-first-frame"));
          // The offline copy is made after the late assets are in, so that the two do not
          // fetch the same files side by side.
          fetchLateAssets().finally(keepOffline);
        }),
      );
    },
    // The game starts in steps, each in a task of its own, so the page can show how far it is.
    onStartStep(done, steps) {
      show(pageText("starting"), { progress: done / steps });
    },
    // The game could not start (the reason is logged too).
    onStartFailed(reason) {
      fail(pageText("cannotStart", reason));
    },
    onAbort(what) {
      fail(pageText("stopped", what));
    },
    onAnnounce: announce,
    // The game speaks this language now (as it starts, and after a pick in its settings).
    onLanguage: usePageLanguage,
    onButtons: mirrorButtons,
  };

  // The service worker (sw.js) keeps the game for offline play. It is registered once the game
  // runs, so that on a first visit it does not compete with the game's own download; a new
  // build it finds waiting may take over now, since this page has loaded all it needs. Pages
  // served over plain http from another host (a phone on the local network) have no service
  // workers and play online only.
  function keepOffline() {
    if (!("serviceWorker" in navigator)) {
      return;
    }
    navigator.serviceWorker
      .register("sw.js")
      .then((registration) => {
        const takeOver = (worker) => worker && worker.postMessage("take-over");
        takeOver(registration.waiting);
        registration.addEventListener("updatefound", () => {
          const worker = registration.installing;
          worker.addEventListener("statechange", () => {
            if (worker.state === "installed") {
              takeOver(worker);
            }
          });
        });
      })
      .catch((error) => console.warn("flasksort: no offline copy: " + error));
  }

  // A phone's browser may drop a page in the background without warning: what the game holds
  // is written while it still can be.
  function pageHidden() {
    if (Module._flasksort_page_hidden) {
      Module._flasksort_page_hidden();
    }
  }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") {
      pageHidden();
    }
  });
  window.addEventListener("pagehide", pageHidden);

  // Phones take a page's WebGL context away under memory pressure or a GPU reset, and mostly give
  // it back soon: the game then makes its picture again (WebCanvas, WebPlayer). What the player
  // has is saved at once, and a context that stays away is said so, with a reload at hand.
  const contextPatienceMs = 5000;
  let contextWait = null;
  let contextGone = null;  // what was said, once the context stayed away
  canvas.addEventListener("webglcontextlost", (event) => {
    event.preventDefault();
    pageHidden();
    clearTimeout(contextWait);
    contextWait = setTimeout(() => {
      if (window.flasksort.failure === null) {
        contextGone = pageText("contextGone");
        window.flasksort.failure = contextGone;
        show(contextGone, { failed: true, action: { label: pageText("reload"), run: () => location.reload() } });
      }
    }, contextPatienceMs);
  });
  canvas.addEventListener("webglcontextrestored", () => {
    clearTimeout(contextWait);
    if (contextGone !== null && window.flasksort.failure === contextGone) {
      contextGone = null;
      window.flasksort.failure = null;
      status.hidden = true;
    }
  });
  // The viewport lets a player zoom, but the game keeps its own touches: touch-action holds a
  // double tap and a pinch on the page to the game, and Safari, which zooms on a pinch whatever
  // the page says, starts no gesture.
  document.addEventListener("gesturestart", (event) => event.preventDefault());

  // The constructor exists even where WebGL2 is turned off or blocked: only a context tells. A
  // browser's first context starts its graphics, which blocks the thread that asks for a good
  // part of a second on a slow phone: a worker's context starts them first, off the page's
  // thread, and the page's own question is then quick. Only the page's answer counts: a worker's
  // canvas may draw where the page's may not (WebGL2 turned off for pages).
  function hasWebGL2Here() {
    try {
      return document.createElement("canvas").getContext("webgl2") !== null;
    } catch {
      return false;
    }
  }
  function hasWebGL2() {
    if (typeof OffscreenCanvas === "undefined" || typeof Worker === "undefined") {
      return Promise.resolve(hasWebGL2Here());
    }
    const probe =
      "try { new OffscreenCanvas(1, 1).getContext('webgl2'); } finally { postMessage(null); }";
    let worker = null;
    return new Promise((resolve) => {
      try {
        worker = new Worker(URL.createObjectURL(new Blob([probe], { type: "text/javascript" })));
      } catch {
        resolve();
        return;
      }
      worker.onmessage = resolve;
      worker.onerror = resolve;
    }).then(() => {
      if (worker) {
        worker.terminate();
      }
      return hasWebGL2Here();
    });
  }
  function start() {
    show(pageText("loading"), { progress: 0 });
    load().catch((error) =>
      fail(pageText("cannotLoad", error.message)),
    );
  }

  // One game per record: a second tab of the site would play on the record the first keeps
  // writing, and whichever saved last would undo the other's progress. The tab that plays holds
  // a lock for as long as it is open; another says so, loads nothing, and starts once the lock
  // is free (the other tab closed), on the record as that one left it. Browsers without Web
  // Locks (and pages over plain http from another host, which get none) play as before.
  function begin() {
    const gameLock = "flasksort-game";
    const heldForever = () => new Promise(() => {});
    if (!navigator.locks) {
      start();
      return;
    }
    navigator.locks.request(gameLock, { ifAvailable: true }, (lock) => {
      if (lock) {
        start();
        return heldForever();
      }
      window.flasksort.openElsewhere = true;
      show("flasksort is open in another tab. Play on there; this tab starts the game once that one is closed.");
      navigator.locks.request(gameLock, () => {
        window.flasksort.openElsewhere = false;
        start();
        return heldForever();
      });
      return null;
    });
  }
  hasWebGL2().then((ok) => {
    if (ok) {
      begin();
      return;
    }
    fail(pageText("noWebGL"));
  });
})();
