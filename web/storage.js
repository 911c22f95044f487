// The program's home folder lives in the browser's storage (IndexedDB). The
// page reads it while the program's files download (index.html) and hands
// it over as `storage`; without that it is read once the program's code is
// in place. The program waits for it only before it reads its first file
// (open_home_folder), if it is not in memory by then.
Module['preInit'] = [].concat(Module['preInit'] || [], function() {
  const home = '/home/web_user';
  FS.mkdirTree(home);
  FS.mount(IDBFS, {}, home);
  // What the page read is laid into the folder as IDBFS would lay it. The
  // database hands the entries in order of path, so folders come before
  // what they hold.
  function lay(entries) {
    const failed = function(error) {
      if (error)
        err('numbrio: a stored file could not be read: ' + error);
    };
    for (let i = 0; i < entries.length; ++i) {
      if (entries[i][0].indexOf(home + '/') === 0)
        IDBFS.storeLocalEntry(entries[i][0], entries[i][1], failed);
    }
  }
  function readBack() {
    return new Promise(function(resolve) {
      FS.syncfs(true, function(error) {
        if (error)
          err('numbrio: the stored files could not be read: ' + error);
        resolve();
      });
    });
  }
  // Lays what the page read, or reads the files itself: then a promise.
  function take(read) {
    const db = read && read.db;
    if (db && db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)) {
      IDBFS.dbs[home] = db;
      if (read.entries) {
        lay(read.entries);
        return null;
      }
    } else if (db) {
      db.close();
    }
    return readBack();
  }
  let read = null;
  const came = Promise.resolve(Module['storage'])
                   .catch(function() {
                     return null;
                   })
                   .then(function(value) {
                     read = { value: value };
                   });
  // The file system's writes look at the program's memory, which is there
  // only once the program's code is in place (its preRun): a file laid
  // sooner would be made but stay empty.
  Module.numbrioHome = new Promise(function(resolve) {
                         Module['preRun'] = [].concat(Module['preRun'] || [], function() {
                           const readIn = function() {
                             const reading = take(read.value);
                             if (!reading)
                               Module.numbrioHomeRead = true;
                             resolve(reading);
                           };
                           if (read)
                             readIn();
                           else
                             came.then(readIn);
                         });
                       }).then(function() {
    Module.numbrioHomeRead = true;
  });
});
