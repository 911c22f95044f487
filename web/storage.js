// The program's home folder lives in the browser's storage (IndexedDB). It
// is read back from the moment the program's code is in place, while the
// program opens its desktop; the program waits for it only before it
// reads its first file (open_home_folder).
Module['preInit'] = [].concat(Module['preInit'] || [], function () {
  var home = '/home/web_user';
  FS.mkdirTree(home);
  FS.mount(IDBFS, {}, home);
  // The page may have opened the database already (index.html); it is
  // taken when it is the one this storage would open.
  Module.numbrioHome = Promise.resolve(Module['storage']).catch(function () { return null; }).then(function (db) {
    if (db && db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME))
      IDBFS.dbs[home] = db;
    else if (db)
      db.close();
    return new Promise(function (resolve) {
      FS.syncfs(true, function (error) {
        if (error)
          err('numbrio: the stored files could not be read: ' + error);
        resolve();
      });
    });
  });
});
